// Haplogroup calls at a depth, and their labels in tree order.

#include <gtest/gtest.h>

#include "haplogroups/haplogroup_levels.h"

namespace {

using brenn::HaplogroupLevel;

TEST(HaplogroupLevels, LabelAtDepth) {
    struct Case {
        const char* longhand;
        HaplogroupLevel level;
        const char* label;
    };
    const Case cases[] = {
        {"R1b1a1b", {}, "R"},
        {"R1b1a1b", {false, 1}, "R"},
        {"R1b1a1b", {false, 2}, "R1"},
        {"R1b1a1b", {false, 3}, "R1b"},
        {"R1b1a1b", {false, 9}, "R1b1a1b"},
        {"E1b1a1a1", {false, 4}, "E1b1"},
        {"BT", {false, 2}, "BT"},
        {"A0-T", {}, "A"},
        {"A0-T", {false, 2}, "A0-T"},  // not of the shape: kept whole
        {"unassigned", {false, 2}, "unassigned"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(brenn::haplogroup_label(c.longhand, c.level), c.label) << c.longhand;
}

// Depth first from the root, sisters by name: under CT, CF (C, then F's descendants down to Q
// and R) comes before DE; K2 (through P to Q, R and through NO to N, O) before LT; what is
// not a clade after the tree; "unassigned" last.
TEST(HaplogroupLevels, TreeOrder) {
    const std::vector<std::string> calls = {"E1b1a", "unassigned", "R1b1a1b",        "D1a",
                                            "Q1a",   "C2",         "R1a1",           "L1",
                                            "O2a",   "N1c",        "Freq.Mut.SNPinR"};
    const brenn::LevelledCalls l = brenn::level_calls(calls, {});
    const std::vector<std::string> expected = {
        "C", "Q", "R", "N", "O", "L", "D", "E", "Freq.Mut.SNPinR", "unassigned"};
    EXPECT_EQ(l.labels, expected);
    ASSERT_EQ(l.label_of.size(), calls.size());
    EXPECT_EQ(l.labels[l.label_of[2]], "R");
    EXPECT_EQ(l.labels[l.label_of[6]], "R");
    EXPECT_EQ(l.labels[l.label_of[1]], "unassigned");
}

}  // namespace
