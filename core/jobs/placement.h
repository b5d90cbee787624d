#pragma once

// Where each taxon stands in the diagram file (TAXON_X, TAXON_Y): the network layout of the
// picture (draw/layout.h), rounded to whole diagram units, so that the network program opens
// the diagram laid out as the picture shows it.

#include <vector>

#include "draw/layout.h"
#include "mjn/network_files.h"

namespace brenn::mjn {

std::vector<Point> diagram_points(const draw::Layout& layout);

}  // namespace brenn::mjn
