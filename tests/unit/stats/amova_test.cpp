// AMOVA on studies worked by hand, its exact enumeration where the arrangements are few, and
// p-values that do not depend on the number of threads.

#include <gtest/gtest.h>

#include <random>

#include "stats/amova.h"
#include "stats/pairwise_phi.h"
#include "stats_fixture.h"

namespace {

using brenn::stats::AmovaDesign;
using brenn::stats::AmovaResult;
using brenn::test::make_study;

// Two populations of two men over two characters: P1 = {A = 00, B = 10}, P2 = {C = 11, C}.
// d(A,B) = 1, d(A,C) = 2, d(B,C) = 1.
//   Pairs of all four men: A-B 1, A-C 2 twice, B-C 1 twice, C-C 0: 7, SSD_T = 2*7/(2*4) = 1.75.
//   SSD_P1 = 2*1/(2*2) = 0.5, SSD_P2 = 0: within 0.5 (df 2), among 1.25 (df 1).
//   n = (4 - (4 + 4)/4) / 1 = 2; sigma_w = 0.5/2 = 0.25; sigma_a = (1.25 - 0.25)/2 = 0.5.
//   Phi_ST = 0.5 / 0.75 = 2/3.
// The men [A B C C] have 4!/2! = 12 arrangements: P1 = {A,B} or {C,C} (2 + 2 of them) give
// 2/3; P1 = {A,C} or {B,C} (4 + 4) give -1/2. So 4 of 12 are as large: p = 1/3, exactly.
TEST(Amova, TwoPopulationsWorkedByHand) {
    const auto s = make_study({{"00", 0}, {"10", 0}, {"11", 1}, {"11", 1}}, {"P1", "P2"});
    const AmovaResult r =
        brenn::stats::amova(s.sample, s.distances, {0, 1}, AmovaDesign::Populations, {}, 0);
    ASSERT_EQ(r.sources.size(), 3U);
    EXPECT_EQ(r.sources[0].df, 1U);
    EXPECT_DOUBLE_EQ(r.sources[0].sum_of_squares, 1.25);
    EXPECT_DOUBLE_EQ(r.sources[0].variance_component, 0.5);
    EXPECT_DOUBLE_EQ(r.sources[0].percent, 100.0 * 2 / 3);
    EXPECT_EQ(r.sources[1].df, 2U);
    EXPECT_DOUBLE_EQ(r.sources[1].sum_of_squares, 0.5);
    EXPECT_DOUBLE_EQ(r.sources[1].variance_component, 0.25);
    EXPECT_EQ(r.sources[2].df, 3U);
    EXPECT_DOUBLE_EQ(r.sources[2].sum_of_squares, 1.75);
    ASSERT_EQ(r.phis.size(), 1U);
    EXPECT_DOUBLE_EQ(r.phis[0].value, 2.0 / 3);
    EXPECT_TRUE(r.phis[0].exact);
    EXPECT_EQ(r.phis[0].permutations, 12U);
    EXPECT_DOUBLE_EQ(r.phis[0].p_value, 1.0 / 3);
}

// Four populations of two men in two groups, one character (d = 1 where two men differ):
// G1 = {P1 = {0,0}, P2 = {0,1}}, G2 = {P3 = {1,1}, P4 = {1,1}}.
//   All: three 0s and five 1s, 15 differing pairs: SSD_T = 30/16 = 1.875.
//   G1 {0,0,0,1}: 3 pairs, SSD = 6/8 = 0.75; G2: 0. P2: 1 pair, SSD = 2/4 = 0.5; others 0.
//   Among groups 1.875 - 0.75 = 1.125 (df 1); among populations within groups 0.25 (df 2);
//   within populations 0.5 (df 4).
//   n = (8 - (8/4 + 8/4))/2 = 2, n' = ((8/4 + 8/4) - 16/8)/1 = 2, n'' = (8 - 32/8)/1 = 4.
//   sigma_c = 0.5/4 = 0.125; sigma_b = (0.25/2 - 0.125)/2 = 0; sigma_a = (1.125 - 0.125)/4
//   = 0.25; sigma_T = 0.375. Phi_ST = 2/3, Phi_SC = 0, Phi_CT = 2/3.
// Phi_CT's test moves whole populations: [0 0 1 1] has 6 arrangements; the observed one and
// its mirror give 2/3, the four that mix P1 or P2 with P3 or P4 give -1/2: p = 1/3. Phi_SC's
// moves the one 1 of G1 between P1 and P2 (4 arrangements, all alike): p = 1.
TEST(Amova, ThreeLevelsWorkedByHand) {
    const auto s =
        make_study({{"0", 0}, {"0", 0}, {"0", 1}, {"1", 1}, {"1", 2}, {"1", 2}, {"1", 3}, {"1", 3}},
                   {"P1", "P2", "P3", "P4"}, {"G1", "G2"}, {0, 0, 1, 1});
    const AmovaResult r =
        brenn::stats::amova(s.sample, s.distances, {0, 1, 2, 3}, AmovaDesign::Groups, {}, 0);
    ASSERT_EQ(r.sources.size(), 4U);
    const double ss[] = {1.125, 0.25, 0.5, 1.875};
    const double sigma[] = {0.25, 0, 0.125, 0.375};
    const std::size_t df[] = {1, 2, 4, 7};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(r.sources[k].df, df[k]) << r.sources[k].source;
        EXPECT_DOUBLE_EQ(r.sources[k].sum_of_squares, ss[k]) << r.sources[k].source;
        EXPECT_NEAR(r.sources[k].variance_component, sigma[k], 1e-15) << r.sources[k].source;
    }
    ASSERT_EQ(r.phis.size(), 3U);
    EXPECT_EQ(r.phis[0].statistic, "Phi_ST");
    EXPECT_DOUBLE_EQ(r.phis[0].value, 2.0 / 3);
    EXPECT_TRUE(r.phis[0].exact);
    EXPECT_EQ(r.phis[0].permutations, 56U);  // 8! / (3! 5!)
    EXPECT_EQ(r.phis[1].statistic, "Phi_SC");
    EXPECT_NEAR(r.phis[1].value, 0, 1e-15);
    EXPECT_EQ(r.phis[1].permutations, 4U);
    EXPECT_DOUBLE_EQ(r.phis[1].p_value, 1);
    EXPECT_EQ(r.phis[2].statistic, "Phi_CT");
    EXPECT_DOUBLE_EQ(r.phis[2].value, 2.0 / 3);
    EXPECT_EQ(r.phis[2].permutations, 6U);
    EXPECT_DOUBLE_EQ(r.phis[2].p_value, 1.0 / 3);
}

// A study too large to enumerate: random permutations, the same p-values on one thread and
// on several, and (1 + as large) / (1 + N) in form.
TEST(Amova, PermutationsDoNotDependOnThreads) {
    std::mt19937 random(5);
    std::vector<brenn::test::StudyMan> men;
    for (std::size_t p = 0; p < 6; ++p)
        for (int m = 0; m < 12; ++m) {
            std::string seq(40, '0');
            for (char& c : seq)
                c = random() % 4 < (p % 3 == 0 ? 1U : 2U) ? '1' : '0';
            men.push_back({seq, p});
        }
    const auto s = make_study(men, {"A", "B", "C", "D", "E", "F"}, {"X", "Y"}, {0, 0, 0, 1, 1, 1});
    const std::vector<std::size_t> all = {0, 1, 2, 3, 4, 5};
    auto run = [&](unsigned threads, std::uint64_t seed) {
        return brenn::stats::amova(s.sample, s.distances, all, AmovaDesign::Groups,
                                   {99, seed, threads}, 3);
    };
    const AmovaResult one = run(1, 7), four = run(4, 7);
    // Men among populations: random permutations. Six populations into two groups of three
    // have only 6!/(3! 3!) = 20 arrangements: Phi_CT's are enumerated.
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_FALSE(one.phis[k].exact);
        EXPECT_EQ(one.phis[k].permutations, 99U);
        const double as_large = one.phis[k].p_value * 100 - 1;
        EXPECT_NEAR(as_large, std::round(as_large), 1e-9);
    }
    EXPECT_TRUE(one.phis[2].exact);
    EXPECT_EQ(one.phis[2].permutations, 20U);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(one.phis[k].p_value, four.phis[k].p_value) << one.phis[k].statistic;
    const auto pairs1 = brenn::stats::pairwise_phi_st(s.sample, s.distances, all, {99, 7, 1}, 10);
    const auto pairs4 = brenn::stats::pairwise_phi_st(s.sample, s.distances, all, {99, 7, 4}, 10);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = 0; j < all.size(); ++j)
            if (i != j) {
                EXPECT_EQ(pairs1.p_value[i][j], pairs4.p_value[i][j]);
                EXPECT_EQ(pairs1.phi_st[i][j], pairs4.phi_st[i][j]);
            }
}

TEST(Amova, Refusals) {
    const auto s = make_study({{"0", 0}, {"1", 0}, {"1", 1}, {"0", 2}, {"1", 2}},
                              {"P1", "P2", "P3"}, {"G1", "G2"}, {0, 0, 0});
    // P2 has one man: P1 and P3 are the two populations of two.
    EXPECT_EQ(brenn::stats::amova_refusal(s.sample, {0, 1, 2}, AmovaDesign::Populations), "");
    EXPECT_NE(brenn::stats::amova_refusal(s.sample, {0, 1}, AmovaDesign::Populations), "");
    // Every population is in G1.
    EXPECT_NE(brenn::stats::amova_refusal(s.sample, {0, 1, 2}, AmovaDesign::Groups), "");
}

}  // namespace
