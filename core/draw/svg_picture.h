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
#include <string>
#include <vector>

#include "draw/layout.h"
#include "draw/taxon_pies.h"
#include "mjn/network.h"

namespace brenn::draw {

inline constexpr std::size_t kMaxTicks = 4;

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
};

struct SvgPicture {
    std::string svg;
    double width = 0;  // canvas size in points
    double height = 0;
};

SvgPicture draw_svg(const PictureContent& content);

// The title line: "NAME: 40 men, 12 haplotypes, 3 median vectors, 15 links, epsilon 0".
std::string picture_title(const mjn::Network& network);

}  // namespace brenn::draw
