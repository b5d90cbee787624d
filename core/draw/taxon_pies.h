#pragma once

// The pie of every taxon: how many of its men belong to each group, in the legend's order,
// and how many have no group (the grey slice). Also what the summary reports about the match
// between the groups file and the network: samples the file names that no taxon holds are
// counted, not an error (a groups file usually covers a whole study, the network a part).
// Costs one pass over the samples of the network.

#include <cstddef>
#include <string>
#include <vector>

#include "draw/sample_groups.h"
#include "mjn/network.h"

namespace brenn::draw {

struct Slice {
    std::size_t group = 0;  // index into TaxonPies::groups; kUngrouped for the grey slice
    std::size_t men = 0;
};

inline constexpr std::size_t kUngrouped = static_cast<std::size_t>(-1);

struct TaxonPies {
    std::string heading;                   // legend heading; empty when no groups were given
    std::string ungrouped_label;           // legend text of the grey slice
    std::vector<std::string> groups;       // groups present in the network, in legend order
    std::vector<std::string> families;     // the supergroup of each group; empty: one level
    std::vector<std::string> colours;      // "#RRGGBB" of each group (legend_palette.h)
    std::vector<std::size_t> group_men;    // men of each group in the network
    std::size_t ungrouped_men = 0;         // men of the network without a group
    std::vector<std::vector<Slice>> pies;  // per taxon; groups in legend order, grey last
    std::size_t unknown_samples = 0;       // samples of the groups file that no taxon holds

    bool has_groups() const { return !heading.empty(); }
};

// The legend reads alphabetically, by supergroup and then by group when the groups have
// supergroups, so that the colours do not depend on the order of the groups file.
// Without groups (`groups` null) every observed taxon is one grey slice of all its men.
TaxonPies compose_pies(const mjn::Network& network, const SampleGroups* groups);

// "YRI 5, LWK 7, no group 1": the pie as the hover text and the SVG's taxon record show it.
std::string describe_pie(const TaxonPies& pies, std::size_t taxon);

}  // namespace brenn::draw
