#include "dating/clade_age.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dating/clade_founder.h"
#include "dating/dating_graph.h"

using namespace brenn::dating;

namespace {

struct AgeCase {
    const char* name;
    DatingGraph graph;
    std::size_t founder;
    std::size_t men;
    double rho;
    double sigma;
};

}  // namespace

// Networks small enough to date by hand: rho the mean path length from the founder,
// sigma^2 = (1/n^2) sum k * m^2 over the shortest-path tree.
TEST(CladeAge, KnownAnswers) {
    const AgeCase cases[] = {
        // A founder without men and four men one mutation away each: rho 1, sigma 1/sqrt(4).
        {"star", {{0, 1, 1, 1, 1}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}}, 0, 4, 1.0, 0.5},
        // 0-1-2-3, a man at each of 1, 2, 3: rho (1+2+3)/3, sigma^2 (9+4+1)/9.
        {"chain",
         {{0, 1, 1, 1}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}},
         0,
         3,
         2.0,
         std::sqrt(14.0) / 3},
        // Two men at the founder, two one mutation away: rho 2/4, sigma^2 4/16.
        {"founder with men", {{2, 2}, {{0, 1, 1}}}, 0, 4, 0.5, 0.5},
        // Links of three and of one mutation: rho (3+1)/2, sigma^2 (3*1 + 1*1)/4.
        {"link of several mutations", {{0, 1, 1}, {{0, 1, 3}, {0, 2, 1}}}, 0, 2, 2.0, 1.0},
        // A square 0-1-3-2-0: taxon 3 is two mutations away both ways and hangs below taxon
        // 1, the lower number, so m = 1+2 on 0-1, 3 on 0-2, 2 on 1-3: sigma^2 (9+9+4)/36.
        // Below taxon 2 it would be (1+25+4)/36.
        {"reticulation",
         {{0, 1, 3, 2}, {{0, 2, 1}, {0, 1, 1}, {2, 3, 1}, {1, 3, 1}}},
         0,
         6,
         8.0 / 6,
         std::sqrt(22.0) / 6},
        {"star from a leaf",
         {{0, 1, 1}, {{0, 1, 1}, {0, 2, 1}}},
         1,
         2,
         1.0,
         std::sqrt(2.0) / 2},  // the other man two links away: m = 1 on each,
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why_not;
        const CladeAge age = date_clade(c.graph, c.founder, why_not);
        EXPECT_EQ(why_not, "");
        EXPECT_EQ(age.men, c.men);
        EXPECT_NEAR(age.rho, c.rho, 1e-12);
        EXPECT_NEAR(age.sigma, c.sigma, 1e-12);
    }
}

TEST(CladeAge, ShortestPathTreeBreaksTiesByTaxonOrder) {
    // The same square with its links listed the other way round: the parent stays taxon 1.
    for (const auto& links :
         {std::vector<DatingLink>{{0, 2, 1}, {0, 1, 1}, {2, 3, 1}, {1, 3, 1}},
          std::vector<DatingLink>{{1, 3, 1}, {2, 3, 1}, {0, 1, 1}, {0, 2, 1}}}) {
        const ShortestPathTree tree = shortest_path_tree({{0, 1, 3, 2}, links}, 0);
        EXPECT_EQ(tree.parent[3], 1u);
        EXPECT_EQ(tree.distance[3], 2u);
        EXPECT_EQ(tree.order.front(), 0u);
    }
}

TEST(CladeAge, SaysWhyACladeHasNoDate) {
    std::string why_not;
    date_clade({{0, 0}, {{0, 1, 1}}}, 0, why_not);
    EXPECT_EQ(why_not, "no men");
    // Men the founder has no path to are left out, and the note counts them.
    const CladeAge part = date_clade({{0, 1, 2}, {{0, 1, 1}}}, 0, why_not);
    EXPECT_EQ(why_not, "");
    EXPECT_EQ(part.men, 1u);
    EXPECT_EQ(age_note(part), "2 men not connected to the founder, left out");
    date_clade({{0, 0, 2}, {{1, 2, 1}}}, 0, why_not);
    EXPECT_EQ(why_not, "no men connected to the founder");
    date_clade({{1}, {}}, 3, why_not);
    EXPECT_EQ(why_not, "the founder is not a taxon of the network");
}

TEST(CladeAge, YearsFromTheClock) {
    const CladeYears y = clade_years({10, 4, 0, 2.0, 0.5}, {1e-9, 1e7});
    EXPECT_NEAR(y.years, 200.0, 1e-9);
    EXPECT_NEAR(y.low, 150.0, 1e-9);
    EXPECT_NEAR(y.high, 250.0, 1e-9);
}

// 0 -(2)- 1 -(1)- 2 -(1)- 3: the clade's men at 2 and 3, its defining link 0-1.
TEST(CladeFounder, TheEndOnTheSideOfTheClade) {
    const DatingGraph graph{{4, 0, 3, 2}, {{0, 1, 2}, {1, 2, 1}, {2, 3, 1}}};
    const FounderChoice down = founder_on_link(graph, {0, 1, 2});
    EXPECT_EQ(down.why_not, "");
    EXPECT_EQ(down.taxon, 1u);
    EXPECT_EQ(down.far_end, 0u);
    // Men of the clade on both sides in equal numbers name no side.
    EXPECT_NE(founder_on_link({{1, 0, 1}, {{0, 1, 1}, {1, 2, 1}}}, {0, 1, 1}).why_not, "");
    EXPECT_NE(founder_on_link({{0, 0}, {{0, 1, 1}}}, {0, 1, 1}).why_not, "");
}

TEST(CladeFounder, WhereTheCladesBelowBranchOff) {
    const DatingGraph chain{{1, 1, 1, 1}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}};
    EXPECT_EQ(founder_above(chain, {2}).taxon, 2u);
    // Taxa 1, 2 and 3 are all 2 mutations from ends 1 and 3 together: the lowest is taken.
    EXPECT_EQ(founder_above(chain, {1, 3}).taxon, 1u);
    EXPECT_EQ(founder_above({{3}, {}}, {}).taxon, 0u);  // one haplotype
    EXPECT_EQ(founder_above(chain, {}).why_not,
              "no clade below it is named on a link of its network; give --root");
}
