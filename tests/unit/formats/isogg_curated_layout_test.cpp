// The ISOGG table option also takes the curated haplogroup table, recognised by its content,
// and reads from it what the "marker;position;haplogroup" form of the same lines gives.
#include <gtest/gtest.h>

#include <string>

#include "formats/isogg_table.h"
#include "support/temp_dir.h"

TEST(IsoggCuratedLayout, ReadsAsTheSemicolonFormOfTheSameLines) {
    TempDir dir;
    const std::string curated =
        "\n"
        "L21\tR1b1a1b1a1a2c1\t15654428\tC\tG\n"
        "M529\tR1b1a1b1a1a2c1\t15654428\tC\tG\r\n"
        "A10805\tA000~\t14923532\tT\tC\n"
        "P1x\tP1~orK2b2a~\tNA\tG\tA\n"
        "short\tR1\n";
    const std::string semicolon =
        "L21;15654428;R1b1a1b1a1a2c1\n"
        "M529;15654428;R1b1a1b1a1a2c1\n"
        "A10805;14923532;A000~\n"
        "P1x;NA;P1~orK2b2a~\n";
    brenn::IsoggTable a;
    brenn::IsoggTable b;
    ASSERT_TRUE(brenn::read_isogg_table(dir.write("curated.txt", curated), a).succeeded());
    ASSERT_TRUE(brenn::read_isogg_table(dir.write("semicolon.txt", semicolon), b).succeeded());
    EXPECT_EQ(a.row_count(), 4u);
    EXPECT_EQ(a.row_count(), b.row_count());
    for (const char* position : {"15654428", "14923532", "NA", "12"}) {
        EXPECT_EQ(a.markers_at(position), b.markers_at(position)) << position;
        EXPECT_EQ(a.haplogroups_at(position), b.haplogroups_at(position)) << position;
    }
    EXPECT_EQ(a.markers_at("15654428"), "L21/M529");
}
