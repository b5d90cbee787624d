#pragma once

// Where every taxon of a network stands in the picture. Every network, whatever its size, gets
// a stress layout (stress_layout.h) in which each link asks to be as long as its mutations,
// and every pair of taxa as far apart as the path between them: a link of 40 mutations is
// drawn ten times as long as one of 4, so that lengths in the picture can be read. A link
// with more than `break_above` mutations asks for the length of break_above only and is drawn
// broken (a gap marked across it and the count beside it), so that one long branch does not
// push the rest of the network into a corner. Each taxon is a circle of its own size, and the
// last sweeps of the layout move circles apart until none covers another (Graphviz's prism,
// run after the layout, moved whole regions and broke the lengths: on the 1000 Genomes MEGA
// network the rank correlation of drawn length and mutations fell from 0.88 to 0.39). The
// start and every random
// choice have fixed seeds, so the same network always gets the same coordinates; the FDI and
// the picture carry them. The layout costs a few sweeps over every pair of taxa (pivots
// above stress_layout's kDenseStress), well below the network build on every size measured.

#include <cstddef>
#include <string>
#include <vector>

#include "common/job_status.h"
#include "mjn/network.h"

namespace brenn::draw {

// Picture units are points (1/72 inch); y grows downwards, as in SVG.
struct Point {
    double x = 0;
    double y = 0;
};

struct Layout {
    std::vector<Point> centres;  // one per taxon, same index
    std::vector<double> radii;   // circle radius of each taxon
    double width = 0;            // every circle lies within [0, width] x [0, height]
    double height = 0;
};

// Kept for callers that size test networks: above it Graphviz's sfdp once laid networks out.
inline constexpr std::size_t kLargeNetwork = 400;

// Circle area grows with the number of men: radius kUnitRadius for one man, sqrt(f) times
// that for f men. Median vectors are small dots of a fixed size.
inline constexpr double kUnitRadius = 4.5;
inline constexpr double kMedianRadius = 2.2;
double taxon_radius(const mjn::Taxon& taxon);

// The visible length a link asks for (between its two circles): kMutationLength per mutation,
// at most break_above of them (0: no limit).
inline constexpr double kMutationLength = 12;
inline constexpr std::size_t kBreakAbove = 6;
double link_length(std::size_t mutations, std::size_t break_above = kBreakAbove);
bool is_broken(std::size_t mutations, std::size_t break_above = kBreakAbove);

struct LayoutOptions {
    std::size_t break_above = kBreakAbove;
};

// Lays the network out. Succeeds on every network (the status is kept for callers).
// Moves the centres so that the box of every circle starts at (0, 0), and sets the layout's
// width and height to that box: for coordinates from the layout, a diagram file or the user.
void fit_to_circles(Layout& layout);

JobStatus lay_out_network(const mjn::Network& network, Layout& layout,
                          const LayoutOptions& options = {});

}  // namespace brenn::draw
