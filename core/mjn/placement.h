#pragma once

// Where each taxon stands in the diagram file (TAXON_X, TAXON_Y). A simple deterministic
// placement: the taxa on a circle in taxon order, sized so that neighbours do not touch.
// The network picture replaces it with a real graph layout; the diagram file only needs
// positions that the network program can open and move.

#include <vector>

#include "mjn/network.h"

namespace brenn::mjn {

struct Point {
    long x = 0;
    long y = 0;
};

std::vector<Point> place_taxa(const Network& net);

}  // namespace brenn::mjn
