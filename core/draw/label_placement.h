#pragma once

// Where the texts beside the links go: the ISOGG labels where haplogroups split, and the
// mutation counts of links that carry more than kMaxTicks mutations. A text stands beside the
// middle of its own link, far enough across that it clears the link and its ticks whatever
// the link's direction. Where it would cover a circle, the ticks or break mark of any link,
// or a text placed before it, it tries spots shifted along the link by one and two steps of
// one and a half text heights either way (no farther than the visible link reaches), then the
// same spots on the other side, then both sides again one and two rings farther out; when
// every spot is taken, an ISOGG label is left out of the picture (the link workbook lists
// every marker) and a count tries two more rings and then keeps its first, overlap and all,
// rather than wander away from its link. The search is greedy
// and in a fixed order (every ISOGG label before any count, so that the labels get the free spots;
// links in network order), not an optimisation over all texts at once: the same network gets
// the same picture bytes on every run and machine, and a reader finds each text next to the
// link it belongs to. Each of a text's ten spots at most is tested against every text placed
// before it and every circle; that is texts times (texts + taxa), small beside the layout
// (kMaxLinkLabels labels at most, and a count only where a link has more mutations than ticks).
// Text sizes are estimates (the SVG does not measure fonts), made on the safe side so that the
// canvas holds every text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "draw/layout.h"
#include "draw/svg_picture.h"
#include "mjn/network.h"

namespace brenn::draw {

// How far a link's ticks reach either side of it; texts beside the link keep clear of them.
inline constexpr double kTickHalf = 4;

// The width a text of `size` points is taken to have in Liberation Sans.
double text_width(std::string_view text, double size);

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    void include(const Box& b);
};

bool overlaps(const Box& a, const Box& b);

// The visible part of a link, between the two circles, and its directions: the ticks cross it
// and the texts stand beside its middle.
struct LinkGeometry {
    Point from, to;
    Point mid;
    Point along;   // unit vector from `from` to `to`
    Point normal;  // unit vector across the link
    double length = 0;
};

LinkGeometry link_geometry(const Layout& layout, const mjn::Link& link);

// One text beside a link, as placed.
struct LinkText {
    enum class Kind { isogg_label, mutation_count };
    Kind kind;
    std::size_t link;  // index into the network's links
    std::string text;
    Point anchor;         // the middle of its baseline
    Box box;              // what it covers
    bool leader = false;  // stands kLeaderRing rings or more out: a thin line leads to its link
};

// From this ring out a text is far enough from its link to need a line to it.
inline constexpr int kLeaderRing = 2;

inline constexpr double kLinkTextSize = kLabelTextSize;
// How much farther out, in text sizes, each further ring of spots stands.
inline constexpr double kFartherStep = 1.5;
// The spacing of ticks along a link, squeezed on a short one, and how far from the middle
// the outer ticks reach.
inline constexpr double kTickSpacing = 3;
double tick_reach(const LinkGeometry& g, std::size_t mutations, double mark_scale = 1);
// Rings of spots a label tries before it is left out, and a count before it takes its first.
inline constexpr int kLabelRings = 6;
inline constexpr int kCountRings = 10;

// Every text beside the links of the picture, at `content`'s layout: the ISOGG labels first,
// each trying the side of its link that the normal points to before the other, then the
// mutation counts, each trying the other side first, so that a link with both has its label
// on one side and its count on the other.
std::vector<LinkText> place_link_texts(const PictureContent& content);

}  // namespace brenn::draw
