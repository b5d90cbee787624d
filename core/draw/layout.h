#pragma once

// Where every taxon of a network stands in the picture, from Graphviz's layout library.
// Networks of up to kLargeNetwork taxa get neato's stress majorisation, which places the taxa
// so that the straight-line distance of every pair matches its path length through the
// network, with each link as long as its mutations ask for. Larger ones get sfdp, the
// multilevel force-directed layout: on a thousand taxa neato costs seconds of conjugate-
// gradient iterations on an n^2 distance matrix and still leaves a tangle of crossing links,
// while sfdp untangles the branches in a fraction of the time (links then get a common
// length; the ticks and counts still show the mutations). Each taxon is a circle of its own
// size, and Graphviz's overlap removal (prism) moves circles apart until none covers
// another. Both start from a fixed seed, so the same network always gets the same
// coordinates; the FDI and the picture carry them.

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

inline constexpr std::size_t kLargeNetwork = 400;

// Circle area grows with the number of men: radius kUnitRadius for one man, sqrt(f) times
// that for f men. Median vectors are small dots of a fixed size.
inline constexpr double kUnitRadius = 4.5;
inline constexpr double kMedianRadius = 2.2;
double taxon_radius(const mjn::Taxon& taxon);

// The length a link asks for: kMutationLength per mutation up to kLinearMutations, then
// growing with the square root of the rest, so that the long branches between haplogroups
// (hundreds of mutations in real Y data) do not squeeze the clusters at their ends into dots.
inline constexpr double kMutationLength = 16;
inline constexpr std::size_t kLinearMutations = 4;
double link_length(std::size_t mutations);

// Lays the network out. A failure is Graphviz's, not any input file's: the status names the
// layout engine ("Graphviz neato: the network layout failed: ...") with its messages.
JobStatus lay_out_network(const mjn::Network& network, Layout& layout);

}  // namespace brenn::draw
