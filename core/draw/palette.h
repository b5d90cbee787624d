#pragma once

// Colours of the picture. Groups take the colours in legend order from this list (first the
// seven colours of Okabe and Ito (2008), which readers with any common colour-vision deficiency
// tell apart, then Paul Tol's muted, light and bright sets, also chosen for colour-blind
// readers), each skipped when it lies too near a colour taken before it; legend_palette.h
// goes on past the list, and gives families of shades to groups with supergroups.

#include <array>
#include <cstddef>
#include <string_view>

namespace brenn::draw {

inline constexpr std::array<std::string_view, 30> kGroupColours = {
    // Okabe-Ito, without black (kept for median vectors) and grey (men without a group)
    "#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7",
    // Tol muted
    "#332288", "#88CCEE", "#44AA99", "#117733", "#999933", "#DDCC77", "#CC6677", "#882255",
    "#AA4499",
    // Tol light
    "#77AADD", "#99DDFF", "#44BB99", "#BBCC33", "#AAAA00", "#EEDD88", "#EE8866", "#FFAABB",
    // Tol bright
    "#4477AA", "#EE6677", "#228833", "#CCBB44", "#66CCEE", "#AA3377"};

inline constexpr std::string_view kUngroupedColour = "#BBBBBB";
inline constexpr std::string_view kPlainTaxonColour = "#FFFFFF";  // no groups given
inline constexpr std::string_view kMedianColour = "#000000";
inline constexpr std::string_view kLinkColour = "#555555";
inline constexpr std::string_view kOutlineColour = "#222222";
inline constexpr std::string_view kLabelColour = "#7A1F00";

}  // namespace brenn::draw
