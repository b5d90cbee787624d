#pragma once

// The colour of every legend entry, chosen so that a reader tells any two apart: every pair
// of palette colours, and each of them against the grey of men without a group and the black
// of median vectors, lies at least kLeastLegendDifference apart in CIEDE2000
// (colour_difference.h). A legend of a few groups takes the fixed colour list of palette.h in
// order, skipping a colour too near one taken; past that list, and for every group when the
// groups have supergroups, a colour is picked from a grid of sRGB colours as the one farthest
// (in CIEDE2000) from every colour taken, so that the palette spreads as wide as the count
// allows. With supergroups each supergroup owns a band of hues (the bands split the hue circle
// evenly) and its groups take shades within the band: populations of one continent read as
// one family and stay distinct from one another. Colours are picked round-robin over the
// families, in legend order, so that the families share the room alike. A colour the user's
// table gives is kept as given and counts as taken. Costs a few thousand CIEDE2000 terms per
// colour, nothing beside the drawing.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace brenn::draw {

inline constexpr double kLeastLegendDifference = 8;

struct LegendEntry {
    std::string name;
    std::string family;  // the supergroup; empty without one
};

// "#RRGGBB" for each entry, in the entries' order. `user_colours`: group -> "#RRGGBB".
std::vector<std::string> legend_colours(const std::vector<LegendEntry>& entries,
                                        const std::map<std::string, std::string>& user_colours);

// The colour of each name as a legend of one level lists them (by name, no user colours): the
// statistics figures colour haplogroups and supergroups as the network picture does.
std::map<std::string, std::string> colours_by_name(std::vector<std::string> names);

}  // namespace brenn::draw
