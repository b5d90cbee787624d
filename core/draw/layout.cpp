#include "draw/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "draw/stress_layout.h"

namespace brenn::draw {

namespace {

// Gap kept between two circles by the overlap removal, in points.
constexpr double kCircleGap = 3;

}  // namespace

double taxon_radius(const mjn::Taxon& taxon) {
    if (taxon.median)
        return kMedianRadius;
    return kUnitRadius * std::sqrt(static_cast<double>(std::max<std::size_t>(taxon.frequency, 1)));
}

bool is_broken(std::size_t mutations, std::size_t break_above) {
    return break_above > 0 && mutations > break_above;
}

double link_length(std::size_t mutations, std::size_t break_above) {
    std::size_t m = std::max<std::size_t>(mutations, 1);
    if (is_broken(m, break_above))
        m = break_above;
    return kMutationLength * static_cast<double>(m);
}

JobStatus lay_out_network(const mjn::Network& network, Layout& layout,
                          const LayoutOptions& options) {
    const std::size_t n = network.taxa.size();
    layout.radii.resize(n);
    layout.centres.assign(n, Point{});
    for (std::size_t t = 0; t < n; ++t)
        layout.radii[t] = taxon_radius(network.taxa[t]);
    if (n <= 1) {
        const double r = n == 1 ? layout.radii[0] : 0;
        if (n == 1)
            layout.centres[0] = {r, r};
        layout.width = layout.height = 2 * r;
        return JobStatus::ok();
    }

    std::vector<StressEdge> edges;
    edges.reserve(network.links.size());
    for (const mjn::Link& link : network.links)
        edges.push_back({link.taxon1, link.taxon2,
                         link_length(link.characters.size(), options.break_above) +
                             layout.radii[link.taxon1] + layout.radii[link.taxon2]});
    std::vector<double> xs, ys;
    stress_layout(layout.radii, edges, kCircleGap, xs, ys);
    for (std::size_t t = 0; t < n; ++t)
        layout.centres[t] = {xs[t], ys[t]};
    fit_to_circles(layout);
    return JobStatus::ok();
}

void fit_to_circles(Layout& layout) {
    double min_x = std::numeric_limits<double>::max();
    double min_y = min_x;
    double max_x = std::numeric_limits<double>::lowest();
    double max_y = max_x;
    for (std::size_t t = 0; t < layout.centres.size(); ++t) {
        const Point p = layout.centres[t];
        min_x = std::min(min_x, p.x - layout.radii[t]);
        min_y = std::min(min_y, p.y - layout.radii[t]);
        max_x = std::max(max_x, p.x + layout.radii[t]);
        max_y = std::max(max_y, p.y + layout.radii[t]);
    }
    if (layout.centres.empty())
        min_x = min_y = max_x = max_y = 0;
    for (Point& p : layout.centres) {
        p.x -= min_x;
        p.y -= min_y;
    }
    layout.width = max_x - min_x;
    layout.height = max_y - min_y;
}

}  // namespace brenn::draw
