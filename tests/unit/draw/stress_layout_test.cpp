// The stress layout: links as long as they ask on a small tree and on a tree past
// kDenseStress nodes (the pivot terms), no two circles closer than their radii and the gap,
// and the same coordinates on a second run.

#include "draw/stress_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brenn::draw;

namespace {

// A tree of `n` nodes shaped like a haplotype network, chains that branch now and then: node
// k hangs from node k - 1, every third from one a few steps back; links of 1 to 4 units of 12
// between circles of radius 4.5.
std::vector<StressEdge> tree(std::size_t n) {
    std::vector<StressEdge> edges;
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t back = k % 3 == 0 ? std::min(k, 1 + k % 7) : 1;
        edges.push_back({k - back, k, 12.0 * static_cast<double>(1 + k % 4) + 9});
    }
    return edges;
}

TEST(StressLayout, LinksKeepTheirLengthsAndCirclesStayApart) {
    for (std::size_t n : {std::size_t{40}, kDenseStress + 300}) {
        SCOPED_TRACE(n);
        const std::vector<StressEdge> edges = tree(n);
        const std::vector<double> radii(n, 4.5);
        std::vector<double> x, y;
        stress_layout(radii, edges, 3, x, y);
        std::size_t within = 0;
        for (const StressEdge& e : edges) {
            const double d = std::hypot(x[e.a] - x[e.b], y[e.a] - y[e.b]);
            within += (d > 0.7 * e.length && d < 1.4 * e.length) ? 1 : 0;
        }
        EXPECT_GE(static_cast<double>(within), 0.9 * static_cast<double>(edges.size()));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_GE(std::hypot(x[i] - x[j], y[i] - y[j]), 9 + 3 - 1e-6) << i << " " << j;
        std::vector<double> x2, y2;
        stress_layout(radii, edges, 3, x2, y2);
        EXPECT_EQ(x, x2);
        EXPECT_EQ(y, y2);
    }
}

}  // namespace
