#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dating/clade_age.h"

namespace brenn::mjn {

// What the network build is asked about clades: one clade's network (--clade), one network
// per clade of a level (--per-clade: "major", a depth, or a list of names), founders set by
// hand (--root CLADE=TAXON) and the clock that turns mutations into years.
struct CladeOptions {
    std::string clade;
    std::string per_clade;
    std::vector<std::pair<std::string, std::string>> roots;  // clade, taxon name
    std::optional<dating::MolecularClock> clock;

    bool splits() const { return !clade.empty() || !per_clade.empty(); }
};

}  // namespace brenn::mjn
