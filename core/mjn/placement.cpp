#include "mjn/placement.h"

#include <cmath>
#include <numbers>

namespace brenn::mjn {

std::vector<Point> place_taxa(const Network& net) {
    const std::size_t n = net.taxa.size();
    // About 40 diagram units of circumference per taxon, at least a radius of 200.
    const double radius = std::max(200.0, 40.0 * static_cast<double>(n) / (2 * std::numbers::pi));
    const double centre = radius + 100;
    std::vector<Point> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        points[i].x = std::lround(centre + radius * std::cos(angle));
        points[i].y = std::lround(centre + radius * std::sin(angle));
    }
    return points;
}

}  // namespace brenn::mjn
