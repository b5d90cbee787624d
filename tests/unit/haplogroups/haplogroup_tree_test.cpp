#include "haplogroups/haplogroup_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/haplogroup_table.h"

using brenn::HaplogroupTree;

namespace {

// The names from `node` up to the root, "R1b>R1>R>P1>...".
std::string path_of(const HaplogroupTree& tree, int node) {
    std::string path;
    for (; node != HaplogroupTree::kRoot; node = tree.parent(node)) {
        if (!path.empty())
            path += '>';
        path += tree.name(node);
    }
    return path;
}

}  // namespace

TEST(HaplogroupTree, BuiltInTrunkReadsWhole) {
    const HaplogroupTree tree;
    EXPECT_TRUE(tree.trunk_faults().empty());
}

TEST(HaplogroupTree, PlacesNamesTrunkAliasesAndSlips) {
    const struct {
        const char* haplogroup;
        const char* path;  // "" when the value is not a clade
    } cases[] = {
        {"R1b1a1b",
         "R1b1a1b>R1b1a1>R1b1a>R1b1>R1b>R1>R>P1>P>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>"
         "A1b>A1>A0-T>A00-T>A000-T"},
        {"R1b1a1b~",
         "R1b1a1b>R1b1a1>R1b1a>R1b1>R1b>R1>R>P1>P>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>"
         "A1b>A1>A0-T>A00-T>A000-T"},
        {"A0000", "A0000"},
        {"A000b1", "A000b1>A000b>A000>A000-T"},
        {"A00a", "A00a>A00>A00-T>A000-T"},
        {"A0a1", "A0a1>A0a>A0>A0-T>A00-T>A000-T"},
        {"A1b1", "A1b1>A1b>A1>A0-T>A00-T>A000-T"},
        {"E1b1a", "E1b1a>E1b1>E1b>E1>E>DE>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"C2", "C2>C>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"F2", "F2>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"I1", "I1>I>IJ>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"LT[K1]", "LT>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"LT[K1]~", "LT>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"LTorK1", "LT>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"TorK1b", "T>LT>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"T1a", "T1a>T1>T>LT>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"NO[K2a]", "NO>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"NO1[K1a1]", "NO1>NO>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"NorK2a1a", "N>NO1>NO>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"O2a", "O2a>O2>O>NO1>NO>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"P1orK2b2a", "P1>P>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"P1~orK2b2a~", "P1>P>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"PorK2b2", "P>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"P2", "P2>P>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"Q1b", "Q1b>Q1>Q>P1>P>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"M1", "M1>M>K2b1>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"S2", "S2>S>K2b1>K2b>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"K2c", "K2c>K2>K>IJK>HIJK>GHIJK>F>CF>CT>BT>A1b>A1>A0-T>A00-T>A000-T"},
        {"Freq.Mut.SNPinR", ""},
        {"FGC4964", ""},
        {"A", ""},
        {"U1", ""},
        {"r1b", ""},
        {"", ""},
        {"~", ""},
    };
    HaplogroupTree tree;
    for (const auto& c : cases) {
        const int node = tree.place(c.haplogroup);
        EXPECT_EQ(node == HaplogroupTree::kNotAClade ? "" : path_of(tree, node), c.path)
            << c.haplogroup;
    }
}

TEST(HaplogroupTree, LinesAndCommonAncestors) {
    HaplogroupTree tree;
    const int r1b = tree.place("R1b1a");
    const int r1a = tree.place("R1a1");
    const int r1 = tree.find("R1");
    const int n = tree.place("N1");
    EXPECT_TRUE(tree.descends_from(r1b, r1));
    EXPECT_TRUE(tree.descends_from(r1, r1));
    EXPECT_FALSE(tree.descends_from(r1, r1b));
    EXPECT_EQ(tree.common_ancestor(r1b, r1a), r1);
    EXPECT_EQ(tree.name(tree.common_ancestor(r1b, n)), "K2");
    EXPECT_EQ(tree.find("K2a"), tree.find("NO"));
    EXPECT_EQ(HaplogroupTree::major_of("R1b1a"), "R");
    EXPECT_EQ(HaplogroupTree::major_of("GHIJK"), "GHIJK");
    EXPECT_EQ(HaplogroupTree::major_of("A0-T"), "A");
}

TEST(HaplogroupTree, TrunkFaultsAndLoopsAreHarmless) {
    HaplogroupTree tree("clade\tX\tY\nclade\tY\tX\nalias\tZ\nclade\tR\t-\n# note\n\n");
    ASSERT_EQ(tree.trunk_faults().size(), 1u);
    EXPECT_EQ(tree.trunk_faults()[0], "alias\tZ");
    EXPECT_EQ(tree.place("X"), HaplogroupTree::kNotAClade);
    EXPECT_EQ(path_of(tree, tree.place("R1")), "R1>R");
}

TEST(HaplogroupTable, ReadsLinesAndCountsMalformedOnes) {
    const std::string text =
        "\xEF\xBB\xBFL21\tR1b1a1b1a1a2c1\t15654428\tC\tG\r\n"
        "\n"
        "X1\tA00~\tNA\tA\tG\n"
        "short\tR\t5\tC\n"
        "bad\tR\t5x\tC\tT\n"
        "empty\t\t5\tC\tT\n"
        "M9^^\tK\t21730257\tC\tG\textra\n";
    const brenn::HaplogroupTable table = brenn::parse_haplogroup_table(text);
    ASSERT_EQ(table.lines.size(), 3u);
    EXPECT_EQ(table.lines[0].marker, "L21");
    EXPECT_EQ(table.lines[0].derived, "G");
    EXPECT_EQ(table.lines[0].position, 15654428u);
    EXPECT_FALSE(table.lines[1].has_position);
    EXPECT_EQ(table.lines[1].haplogroup, "A00~");
    EXPECT_EQ(table.lines[2].marker, "M9^^");
    EXPECT_EQ(table.malformed_lines, 3u);
    EXPECT_EQ(table.first_malformed_line, 4u);
}

TEST(HaplogroupTable, RecognisedByContent) {
    EXPECT_TRUE(brenn::looks_like_haplogroup_table("\nL21\tR1b\t15654428\tC\tG\n"));
    EXPECT_TRUE(brenn::looks_like_haplogroup_table("X\tA00\tNA\tA\tG"));
    EXPECT_FALSE(brenn::looks_like_haplogroup_table("L21;15654428;R1b1a1b1a1a2c1\n"));
    EXPECT_FALSE(brenn::looks_like_haplogroup_table("L21\tR1b\t15654428\tC\tG\tx\n"));
    EXPECT_FALSE(brenn::looks_like_haplogroup_table("L21\tR1b\tpos\tC\tG\n"));
    EXPECT_FALSE(brenn::looks_like_haplogroup_table(""));
}
