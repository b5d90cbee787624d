#include "haplogroups/clade_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brenn;

namespace {

CladeCalls sample_calls() {
    return CladeCalls({{"m1", "R1b1a1b", 2, "R-M269"},
                       {"m2", "R1b1a1b1", 3, "R-L23"},
                       {"m3", "R1a1", 4, "R-M17"},
                       {"m4", "E1b1a", 5, "E-M2"},
                       {"m5", "R1", 6, "R-M173"},
                       {"m6", "unassigned", 7, "-"}});
}

std::vector<std::string> names(const std::vector<CladeMembers>& clades) {
    std::vector<std::string> out;
    for (const CladeMembers& c : clades) {
        std::string line = c.clade + ":";
        for (const std::string& m : c.men)
            line += " " + m;
        out.push_back(line);
    }
    return out;
}

}  // namespace

TEST(CladeMembers, ResolvesLonghandAndShortNames) {
    const CladeCalls calls = sample_calls();
    EXPECT_EQ(calls.resolve("R1b1a1b"), "R1b1a1b");
    EXPECT_EQ(calls.resolve("R-M269"), "R1b1a1b");
    EXPECT_EQ(calls.resolve("R1b"), "R1b");  // an ancestor of calls, itself called by none
    EXPECT_EQ(calls.resolve("R1x"), "");
    EXPECT_EQ(calls.members("R1b").men, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(calls.members("R").men, (std::vector<std::string>{"m1", "m2", "m3", "m5"}));
    EXPECT_FALSE(calls.is_called("m6"));
    EXPECT_EQ(calls.unknown_clade_text("R1x"),
              "no clade 'R1x' among the haplogroup calls; nearest: R1, R1a, R1b");
}

TEST(CladeMembers, SplitsByLevel) {
    const CladeCalls calls = sample_calls();
    const struct {
        const char* level;
        std::vector<std::string> clades;
        std::size_t above;
    } cases[] = {
        {"major", {"E: m4", "R: m1 m2 m3 m5"}, 0},
        {"3", {"E1b: m4", "R1a: m3", "R1b: m1 m2"}, 1},  // R1 stops above depth 3
        {"R1b, R-M17", {"R1b: m1 m2", "R1a1: m3"}, 2},
        {"R,R1b", {"R: m1 m2 m3 m5", "R1b: m1 m2"}, 1},  // a man may be in two
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::vector<CladeMembers> clades;
        std::size_t above = 99;
        std::string error;
        ASSERT_TRUE(calls.split(c.level, clades, above, error)) << error;
        EXPECT_EQ(names(clades), c.clades);
        EXPECT_EQ(above, c.above);
    }
    std::vector<CladeMembers> clades;
    std::size_t above = 0;
    std::string error;
    EXPECT_FALSE(calls.split("0", clades, above, error));
    EXPECT_FALSE(calls.split("R1b,Q9", clades, above, error));
    EXPECT_EQ(error.rfind("no clade 'Q9'", 0), 0u) << error;
}

TEST(CladeMembers, DepthOfALonghand) {
    EXPECT_EQ(longhand_depth("R"), 1u);
    EXPECT_EQ(longhand_depth("R1b1a"), 5u);
    EXPECT_EQ(longhand_depth("A0-T"), 1u);
    EXPECT_EQ(cut_longhand("R1b1a1b", 3), "R1b");
    EXPECT_EQ(cut_longhand("R12b", 2), "R12");
    EXPECT_EQ(cut_longhand("R1", 5), "R1");
}
