#pragma once

// The scatter plot of the populations' multidimensional scaling (stats/scaling.h): axis 1
// across, axis 2 up, each labelled with its share of the variation; a point per population
// coloured by its supergroup (the picture's palette, in the order the supergroups first
// appear; black with one level) and named beside it, with a legend of the supergroups. A
// name goes right of its point, or else left, above or below, whichever first covers no name
// or point placed before it (the same greedy, fixed-order search as the network's labels, so
// the same input gives the same bytes). Every point is a <circle> of class "population" with
// its name and supergroup as data- attributes.

#include <string>
#include <vector>

#include "draw/svg_picture.h"
#include "stats/scaling.h"

namespace brenn::draw {

struct ScalingPoints {
    std::vector<std::string> names;
    std::vector<std::string> supergroups;  // one per name, or empty with one level
    stats::Scaling scaling;
};

SvgPicture draw_scaling_plot(const ScalingPoints& points, std::string_view title);

}  // namespace brenn::draw
