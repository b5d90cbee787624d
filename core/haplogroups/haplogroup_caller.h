#pragma once

// Calls a man's haplogroup from his genotypes at the table's SNPs.
//
// Matching the data to the table. A data SNP whose position the table holds is compared with
// each table SNP there by its alleles: when every allele the men show there is the table's
// ancestral or derived allele, the SNP reads on the table's strand; otherwise, when every
// allele is the complement of one of them, on the other strand. A/T and C/G SNPs look the
// same on both strands, so they are read on the table's strand only (array and sequence data
// are normally given on the plus strand, as the table is). A table SNP whose alleles fit
// neither way (another mutation at that site, an indel written otherwise) is not used.
//
// Calling. Only homozygous calls count: a heterozygous or missing call says nothing. Every
// call the man has at a table SNP is derived or ancestral at that SNP's clade. A clade c is
// scored by the calls on its path (c and every clade above it up to the root):
//
//     score(c) = derived calls on the path - 2 x ancestral calls on the path
//
// An ancestral call at a provisional ("~") SNP is not counted, since that SNP may lie below
// the man's clade. The call is the clade with the best score among those where the man has a
// derived call; when several clades share the best score, the deepest if they lie on one
// line, otherwise the deepest clade above them all. Weighing each contradiction twice keeps
// a recurrent mutation or a stray call from pulling the call onto another branch or below
// where the ancestral calls say stop, while a single error on a well-supported path does not
// undo it. A man with fewer than kMinDerivedCalls derived calls on the chosen path is
// "unassigned". Reported with the call: the share of consistent calls on the path (derived
// / (derived + ancestral)), and the derived calls off the path (outside the clade's line,
// unless the same data SNP has a derived call on it): a possible sample mix-up or genotyping
// error.
//
// Cost: building the caller is one binary search per data SNP; a call visits the man's
// calls at table SNPs once and then, per clade with a derived call, the path to the root.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "haplogroups/haplogroup_sites.h"

namespace brenn {

// The two alleles of one genotype call, "0" for a missing allele.
struct AllelePair {
    std::string_view a;
    std::string_view b;
};

// One data SNP as the caller sees it: its position text and the alleles the men show there.
struct DataSnp {
    std::string position;
    std::vector<std::string> alleles;
};

struct HaplogroupCall {
    int node = HaplogroupTree::kNotAClade;  // kNotAClade: unassigned
    std::string haplogroup = "unassigned";
    std::string short_name;
    std::string markers;        // derived SNPs at the clade itself, "," between SNPs
    std::size_t derived = 0;    // on the path
    std::size_t ancestral = 0;  // on the path
    double share = 0;           // derived / (derived + ancestral) on the path
    std::string conflicts;      // derived SNPs off the path: "marker(clade)", "," between
};

class HaplogroupCaller {
  public:
    static constexpr std::size_t kMinDerivedCalls = 2;

    // `sites` must outlive the caller; `snps` in data order.
    HaplogroupCaller(const HaplogroupSites& sites, const std::vector<DataSnp>& snps);

    // The call of one man; `pairs[k]` is his genotype at data SNP k.
    HaplogroupCall call(const std::vector<AllelePair>& pairs) const;
    // The same from his pairs as a PED line writes them after its sixth field
    // (" A A 0 0 G G"): blank-separated alleles, two per data SNP.
    HaplogroupCall call(std::string_view pairs) const;

    // The working space of one call, reused on each thread.
    struct Scratch;
    struct Hit;

    // Data SNPs at a table position, and those of them with at least one usable table SNP.
    std::size_t snps_at_table_positions() const { return at_positions_; }
    std::size_t snps_used() const { return used_.size(); }
    // Table SNPs at a data position whose alleles fit the data neither way; and those read on
    // the other strand.
    std::size_t allele_mismatches() const { return mismatches_; }
    std::size_t strand_flips() const { return flips_; }

  private:
    // One table SNP at a used data SNP, with what the loop over a man's calls needs in one
    // place: the clade, and the alleles on the data's strand.
    struct Check {
        std::uint32_t snp;  // index into sites.snps()
        int node;
        bool counts_ancestral;  // false for a provisional SNP
        std::string derived;
        std::string ancestral;
    };
    struct UsedSnp {
        std::size_t data_index;
        std::vector<Check> checks;
    };

    template <class PairOf>
    HaplogroupCall call_with(PairOf pair_of) const;
    HaplogroupCall settle(Scratch& s, const std::vector<Hit>& hits) const;

    const HaplogroupSites& sites_;
    std::size_t data_snps_ = 0;
    std::vector<UsedSnp> used_;
    // Per clade, its checks that count ancestral calls: (index into used_, index into checks).
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> ancestral_checks_;
    std::size_t at_positions_ = 0;
    std::size_t mismatches_ = 0;
    std::size_t flips_ = 0;
};

}  // namespace brenn
