#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brenn::gen {

// What a synthetic data set looks like. Rates are per call unless said otherwise.
struct DataSetOptions {
    std::uint64_t samples = 1000;
    std::uint64_t snps = 500;
    std::uint64_t seed = 1;
    std::uint32_t lineages = 40;        // leaves of the haplogroup tree
    double female_fraction = 0.15;      // sex code 2
    double unknown_fraction = 0.05;     // sex code 0 or -9 (most of them men, as on real arrays)
    double missing_rate = 0.005;        // "0 0" in men
    double half_missing_rate = 0.0005;  // "0 A" or "A 0" in men
    bool three_allele_snps = true;      // a few SNPs with a third allele on a sub-branch
};

// How a SNP behaves in the data.
enum class SnpKind {
    TreeMarker,     // derived allele on one branch of the tree
    Recurrent,      // derived allele on two unrelated branches (a recurrent mutation)
    ThreeAllele,    // a third allele on a further branch
    Invariant,      // every man carries the ancestral allele
    Heterozygous,   // a poor probe: some men get a heterozygous call
    HighMissing,    // a poor probe: many men without a call
    CalledInWomen,  // an X-transposed probe that also gives calls in women
};

struct TreeNode {
    int parent = -1;
    std::vector<int> children;
    int depth = 0;
    std::string haplogroup;           // ISOGG-style clade name (R1b1a, IJ, ...)
    std::uint32_t sample_weight = 0;  // share of the men who carry exactly this haplotype
    std::uint32_t branch_length = 1;  // share of the markers that arise on the branch above
    int population = 0;               // population most carriers come from
};

struct SnpModel {
    std::string name;
    std::uint64_t position = 0;
    SnpKind kind = SnpKind::TreeMarker;
    char ancestral = 'A';
    char derived = 'G';
    char third = 'T';
    int derived_node = -1;  // carriers of this node and its descendants show `derived`
    int second_node = -1;   // Recurrent: second branch with `derived`; ThreeAllele: `third`
    std::uint32_t problem_rate16 = 0;  // Heterozygous/HighMissing/CalledInWomen: rate of the fault
};

// The whole synthetic population: the haplogroup tree, the SNPs and the male haplotype of every
// tree node as ready-made PED genotype text (" A A" per SNP).
struct YModel {
    DataSetOptions options;
    std::vector<TreeNode> nodes;                   // nodes[0] is the root
    std::vector<SnpModel> snps;                    // in position order
    std::vector<std::string> male_genotypes;       // per node, 4 bytes per SNP
    std::vector<std::uint64_t> cumulative_weight;  // per node, for drawing a sample's haplotype
    // Indexes of SNPs with a per-sample fault, so the per-sample loop visits only those.
    std::vector<std::uint32_t> heterozygous_snps;
    std::vector<std::uint32_t> high_missing_snps;
    std::vector<std::uint32_t> called_in_women_snps;
};

YModel build_y_model(const DataSetOptions& options);

// True when `node` is `ancestor` or lies below it.
bool descends_from(const std::vector<TreeNode>& nodes, int node, int ancestor);

extern const char* const kPopulations[];
extern const int kPopulationCount;

}  // namespace brenn::gen
