// Nei's haplotype diversity and Tajima's mean pairwise differences on populations small
// enough to work out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "stats/diversity.h"
#include "stats_fixture.h"

namespace {

using brenn::test::make_study;

// Four men over three characters: A = 000 twice, B = 100, C = 011. d(A,B) = 1, d(A,C) = 2,
// d(B,C) = 3.
//   p = (1/2, 1/4, 1/4); sum p^2 = 3/8; sum p^3 = 5/32.
//   h = 4/3 (1 - 3/8) = 5/6.
//   V(h) = 2/(4*3) {2*2 [5/32 - 9/64] + 3/8 - 9/64} = (1/6)(4/64 + 15/64) = 19/384.
//   Pairs: A-A 0, A-B 1 twice, A-C 2 twice, B-C 3: 9 over 6 pairs, pi = 3/2.
//   V(pi) = 5/9 * 3/2 + 2*23/(9*4*3) * 9/4 = 5/6 + 23/24 = 43/24.
//   Segregating: every character varies, 3.
TEST(Diversity, FourMenWorkedByHand) {
    const auto s = make_study({{"000", 0}, {"000", 0}, {"100", 0}, {"011", 0}}, {"P"});
    const brenn::stats::Diversity d =
        brenn::stats::diversity_of(s.sample, s.distances, s.sample.counts[0]);
    EXPECT_EQ(d.men, 4U);
    EXPECT_EQ(d.haplotypes, 3U);
    EXPECT_EQ(d.segregating, 3U);
    EXPECT_DOUBLE_EQ(*d.h, 5.0 / 6);
    EXPECT_DOUBLE_EQ(*d.h_sd, std::sqrt(19.0 / 384));
    EXPECT_DOUBLE_EQ(*d.pi, 1.5);
    EXPECT_DOUBLE_EQ(*d.pi_sd, std::sqrt(43.0 / 24));
}

// Edge cases: one man has no diversity; two alike men have none either (h = 2 (1 - 1) = 0,
// pi = 0, V(h) = 2/2 {0 + 1 - 1} = 0); two different men at two characters have h = 2 (1 -
// 1/2) = 1, V(h) = 1 {0 + 1/2 - 1/4} = 1/4, pi = 2, V(pi) = 3/3 * 2 + 2*9/18 * 4 = 6.
TEST(Diversity, SmallPopulations) {
    struct Case {
        std::vector<std::string> men;
        bool defined;
        double h, h_sd, pi, pi_sd;
        std::size_t segregating;
    };
    const Case cases[] = {
        {{"01"}, false, 0, 0, 0, 0, 0},
        {{"01", "01"}, true, 0, 0, 0, 0, 0},
        {{"01", "10"}, true, 1, 0.5, 2, std::sqrt(6.0), 2},
    };
    for (const Case& c : cases) {
        std::vector<brenn::test::StudyMan> men;
        for (const std::string& m : c.men)
            men.push_back({m, 0});
        const auto s = make_study(men, {"P"});
        const auto d = brenn::stats::diversity_of(s.sample, s.distances, s.sample.counts[0]);
        EXPECT_EQ(d.segregating, c.segregating);
        ASSERT_EQ(d.h.has_value(), c.defined) << c.men.size() << " men";
        if (!c.defined)
            continue;
        EXPECT_DOUBLE_EQ(*d.h, c.h);
        EXPECT_DOUBLE_EQ(*d.h_sd, c.h_sd);
        EXPECT_DOUBLE_EQ(*d.pi, c.pi);
        EXPECT_DOUBLE_EQ(*d.pi_sd, c.pi_sd);
    }
}

}  // namespace
