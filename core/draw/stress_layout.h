#pragma once

// Stress layout by stochastic gradient descent (Zheng, Pawar & Goodman 2018, "Graph drawing
// by stochastic gradient descent"): every pair of nodes asks to stand as far apart as their
// shortest path through the links, weighted by 1/d^2, and each sweep moves the two nodes of
// one pair at a time toward their distance, in a shuffled order, with a step that shrinks
// exponentially over the sweeps. Unlike Graphviz's majorisation (conjugate gradients over an
// n^2 matrix, seconds on a thousand nodes) a sweep costs one update per pair, and it keeps
// link lengths on every size of network, where a force-directed layout gives every link one
// length. Above kDenseStress nodes the pairs are thinned as Ortmann, Klimenta & Brandes (2016)
// do for sparse stress: the links themselves, and each node's distance to a few pivot nodes
// spread over the network (chosen farthest-first), weighted by the share of nodes each pivot
// stands for; memory and time then grow with nodes times pivots, not nodes squared. The start
// is a fixed pseudo-random placement and the shuffles use a fixed seed, so the same network
// gets the same coordinates on every run.

#include <cstddef>
#include <vector>

namespace brenn::draw {

struct StressEdge {
    std::size_t a = 0, b = 0;
    double length = 0;
};

inline constexpr std::size_t kDenseStress = 2000;
inline constexpr std::size_t kStressPivots = 200;

// x, y of every node, for nodes of `radii` joined by `edges` (a connected graph). After the
// stress sweeps, further sweeps keep the stress terms at a small step and push apart every two
// circles closer than their radii and `gap`, then a last few push only, until no circle
// covers another: overlap removal that moves circles as little as the lengths allow, where a
// separate removal afterwards (Graphviz's prism) shifts whole regions and undoes them.
void stress_layout(const std::vector<double>& radii, const std::vector<StressEdge>& edges,
                   double gap, std::vector<double>& x, std::vector<double>& y);

}  // namespace brenn::draw
