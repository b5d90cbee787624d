#pragma once

// The haplogroup table turned into what calling needs: its SNPs placed on the tree. A SNP is
// a mutation from an ancestral to a derived allele at one position, placed at one clade;
// the table's synonyms (P331, M1221 and PF5911 at one position, same alleles, same clade)
// are one SNP with their names joined, so that a SNP named three times counts once. The same
// position under two clades (a recurrent mutation) stays two SNPs. A SNP is provisional
// when every line placing it carries a "~": it lies at or below its clade. Also holds, per
// clade, the marker its short name uses (R-L21). Costs one pass over the table and memory
// in proportion to it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/haplogroup_table.h"
#include "haplogroups/haplogroup_tree.h"

namespace brenn {

struct HaplogroupSnp {
    std::uint64_t position = 0;
    int node = HaplogroupTree::kNotAClade;
    bool provisional = false;
    std::string ancestral;
    std::string derived;
    std::string markers;  // names joined by "/", in table order
};

class HaplogroupSites {
  public:
    HaplogroupSites(const HaplogroupTable& table, HaplogroupTree tree);

    const HaplogroupTree& tree() const { return tree_; }
    // Sorted by position; the SNPs of one position by clade (in order of first appearance).
    const std::vector<HaplogroupSnp>& snps() const { return snps_; }
    // Index range [first, last) of the SNPs at `position`.
    std::pair<std::size_t, std::size_t> snps_at(std::uint64_t position) const;

    // "R-L21": the clade's leading capitals and the marker that stands for it (the shortest
    // plain name among its firmly placed markers); the longhand name when it has none.
    std::string short_name(int node) const;

    std::size_t lines_not_a_clade() const { return lines_not_a_clade_; }
    std::size_t lines_without_position() const { return lines_without_position_; }

  private:
    HaplogroupTree tree_;
    std::vector<HaplogroupSnp> snps_;
    std::vector<std::string> marker_of_node_;
    std::size_t lines_not_a_clade_ = 0;
    std::size_t lines_without_position_ = 0;
};

}  // namespace brenn
