#pragma once

// The network as an SVG picture, ready for a paper: straight links with a tick across them
// for each mutation (the count as a number when there are more than kMaxTicks), observed
// haplotypes as circles whose area grows with their men and whose pie slices show their
// groups, median vectors as small black dots, ISOGG labels on the links where haplogroups
// split, a title line and a legend naming every group with its number of men.
//
// The file is meant to be read back as well as looked at: every taxon is one <circle> with
// class "taxon" (observed) or "median", carrying its name, frequency and groups as data-
// attributes, and every link one <line> with class "link", so that tests count them against
// the network and the window finds the taxon under the mouse (picture_index.h). Only plain
// shapes, paths and text with presentation attributes are used: Qt SVG (the window) and
// librsvg (the PNG and PDF files) draw them alike. Text is set in Liberation Sans.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "draw/layout.h"
#include "draw/taxon_pies.h"
#include "mjn/network.h"

namespace brenn::draw {

inline constexpr std::size_t kMaxTicks = 6;

// How the picture is set: its printed width, the title (none unless given), which links are
// drawn broken, and the circle scale shared by several pictures.
struct PictureStyle {
    double width_mm = 170;  // a two-column figure
    std::string title;      // empty: no title line
    std::size_t break_above = kBreakAbove;
    double men_per_mm2 = 0;    // circle area at print size; 0: the layout's own scale
    bool show_medians = true;  // the dots of median vectors
    bool show_ticks = true;    // the ticks across links
};

// Print sizes, in points at the printed width: no text below kLeastTextSize.
inline constexpr double kLeastTextSize = 6;
inline constexpr double kLabelTextSize = 7;
inline constexpr double kLegendTextSize = 8;
inline constexpr double kTitleTextSize = 9;

struct PictureContent {
    const mjn::Network* network = nullptr;
    const Layout* layout = nullptr;
    const TaxonPies* pies = nullptr;
    const std::vector<std::string>* link_labels = nullptr;  // one per link, or null
    // The groups file's pies for the hover text when the pies go by haplogroup (null: the
    // pies' own), and each taxon's called haplogroups (taxon_hover.h; null: no calls).
    const TaxonPies* group_pies = nullptr;
    const std::vector<std::string>* taxon_haplogroups = nullptr;
    bool legend = true;  // false: a panel of a contact sheet, whose legend is the sheet's
    PictureStyle style{};
    // Texts beside links the user moved: (link, 0 for its ISOGG label or 1 for its count) ->
    // offset in points from where the placement puts them; null: none.
    const std::map<std::pair<std::size_t, int>, Point>* text_moves = nullptr;
    // Ticks, break marks and link strokes shrink with a network drawn small, so that a
    // thousand-taxon network at print width is not a thicket of ticks.
    double mark_scale = 1;
};

struct SvgPicture {
    std::string svg;
    double width = 0;  // canvas size in points
    double height = 0;
    double scale = 1;  // picture points per layout unit
};

SvgPicture draw_svg(const PictureContent& content);

// The summary line the window shows: "NAME: 40 men, 12 haplotypes, 3 median vectors, 15
// links, epsilon 0" (the picture itself has a title only when one is given).
std::string picture_title(const mjn::Network& network);

}  // namespace brenn::draw
