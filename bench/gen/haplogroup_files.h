#pragma once

// The generated lineage tree as a haplogroup table in the curated layout (marker, clade,
// position, ancestral, derived; TAB-separated) and each man's true lineage, so that the
// haplogroup caller can be checked against the truth. The table names the clades by their
// place in the tree the ISOGG way, under the root "R" (R1, R2, R1a, R1a1, ...), so that the
// caller places them by its name rule alone.

#include <cstdint>
#include <string>
#include <vector>

#include "y_model.h"

namespace brenn::gen {

// The table's name of every tree node.
std::vector<std::string> allele_table_names(const std::vector<TreeNode>& nodes);

// Every SNP that marks a branch (all but the invariant ones) at its clade, both branches of
// a recurrent one (".1", ".2"), a few synonyms, a few provisional ("~") placements one clade
// above the true one, and markers at positions the array does not hold.
bool write_allele_table(const YModel& model, const std::string& path, std::string& error);

// The clade a man's calls show: the deepest clade at or above his node at which one of his
// calls is homozygous derived, provided his path holds at least two such calls (the caller's
// least); -1 otherwise. Works out each node's markers once.
class ShownLineage {
  public:
    explicit ShownLineage(const YModel& model);
    // `genotypes` is the man's PED row (" a b" per SNP).
    int of(int node, const char* genotypes) const;

  private:
    struct Marker {
        std::uint32_t snp;
        int branch;
    };
    const YModel& model_;
    std::vector<std::vector<Marker>> path_markers_;  // per node: the markers of its path
};

// One man of the PED file: his ID, his tree node and the clade his calls show.
struct ManLineage {
    std::string id;
    int node = 0;
    int shown = -1;
};

// "sample<TAB>lineage<TAB>shown" per man, with a header: his true clade and the clade his
// calls show ("unassigned" when they show none).
bool write_lineages(const YModel& model, const std::vector<ManLineage>& men,
                    const std::string& path, std::string& error);

}  // namespace brenn::gen
