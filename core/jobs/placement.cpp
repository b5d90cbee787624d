#include "jobs/placement.h"

#include <cmath>

namespace brenn::mjn {

std::vector<Point> diagram_points(const draw::Layout& layout) {
    std::vector<Point> points;
    points.reserve(layout.centres.size());
    for (const draw::Point& c : layout.centres)
        points.push_back({std::lround(c.x), std::lround(c.y)});
    return points;
}

}  // namespace brenn::mjn
