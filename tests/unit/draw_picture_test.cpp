// The network picture: groups files, pies, layout, the SVG checked by real readers (xmllint,
// rsvg-convert) and read back, and the PNG.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>

#include "demo_network.h"
#include "draw/layout.h"
#include "draw/link_labels.h"
#include "draw/network_picture.h"
#include "draw/picture_index.h"
#include "draw/raster_files.h"
#include "draw/sample_groups.h"
#include "draw/svg_picture.h"
#include "draw/taxon_pies.h"
#include "temp_dir.h"

using namespace brenn;
using namespace brenn::draw;

namespace {

struct GroupsCase {
    const char* text;
    std::size_t error_line;  // 0: reads
    std::size_t samples;
};

TEST(SampleGroups, ReadsPairsAndNamesTheBadLine) {
    const GroupsCase cases[] = {
        {"A YRI\nB\tCEU\r\n\n  C   CHB  \n", 0, 3},
        {"\xEF\xBB\xBF"
         "A YRI\nA YRI\n",
         0, 1},                            // same pair twice: taken once
        {"A YRI\nB\n", 2, 0},              // one field
        {"A YRI\n\nB CEU extra\n", 3, 0},  // three fields
        {"A YRI\nA CEU\n", 2, 0},          // two groups for one man
    };
    for (const GroupsCase& c : cases) {
        SCOPED_TRACE(c.text);
        SampleGroups groups;
        const JobStatus status = parse_sample_groups(c.text, "groups.txt", groups);
        if (c.error_line == 0) {
            ASSERT_TRUE(status.succeeded()) << status.message();
            EXPECT_EQ(groups.group_of.size(), c.samples);
        } else {
            ASSERT_FALSE(status.succeeded());
            EXPECT_EQ(status.file, "groups.txt");
            EXPECT_EQ(status.line, c.error_line);
        }
    }
    SampleGroups groups;
    EXPECT_FALSE(read_sample_groups("/nonexistent/groups.txt", groups).succeeded());
}

TEST(SampleGroups, HaplogroupCallsGiveMajorHaplogroups) {
    SampleGroups groups;
    const JobStatus status = parse_haplogroup_calls(
        "sample\thaplogroup\tshorthand\nA\tR1b1a1b1a1a2c1\tR-L21\nB\tA00\tA-L1149\n"
        "C\tunassigned\t\n\nD\tE1b1a\tE-M2\n",
        "calls.txt", groups);
    ASSERT_TRUE(status.succeeded()) << status.message();
    EXPECT_EQ(groups.group_of.at("A"), "R");
    EXPECT_EQ(groups.group_of.at("B"), "A");
    EXPECT_FALSE(groups.group_of.contains("C"));  // unassigned: the grey slice
    EXPECT_EQ(groups.group_of.at("D"), "E");
    EXPECT_EQ(groups.ungrouped_label, "unassigned");

    const JobStatus bad = parse_haplogroup_calls("h\nA R1b\n", "calls.txt", groups);
    EXPECT_EQ(bad.line, 2u);
}

TEST(TaxonPies, CountsGroupsUngroupedMenAndUnknownSamples) {
    const mjn::Network n = demo_network();
    SampleGroups groups;
    ASSERT_TRUE(parse_sample_groups(demo_groups(n), "g", groups).succeeded());
    const TaxonPies pies = compose_pies(n, &groups);
    EXPECT_EQ(pies.unknown_samples, 2u);
    EXPECT_EQ(pies.groups, (std::vector<std::string>{"CEU", "CHB", "PEL", "YRI"}));
    std::size_t men = 0, sliced = pies.ungrouped_men;
    for (std::size_t g : pies.group_men)
        sliced += g;
    for (std::size_t t = 0; t < n.taxa.size(); ++t) {
        men += n.taxa[t].samples.size();
        std::size_t in_pie = 0;
        for (const Slice& s : pies.pies[t])
            in_pie += s.men;
        EXPECT_EQ(in_pie, n.taxa[t].samples.size());
        EXPECT_EQ(n.taxa[t].median, pies.pies[t].empty());
    }
    EXPECT_EQ(sliced, men);
    EXPECT_GT(pies.ungrouped_men, 0u);
}

}  // namespace
