#include <gtest/gtest.h>

#include <map>
#include <string>

#include "formats/groups_file.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

using GroupOf = std::map<std::string, std::string>;
using Kind = brenn::JobStatus::Kind;

TEST(GroupsFile, ReadsOneOrTwoLevelsAndNamesTheLineThatDoesNotFit) {
    const struct {
        std::string text;
        std::string fault;  // empty: read whole
        GroupOf group_of;
        GroupOf supergroup_of;
    } cases[] = {
        {"\xEF\xBB\xBFs1 North\r\n\ns2\tSouth\ns1  North\n",
         "",
         {{"s1", "North"}, {"s2", "South"}},
         {}},
        {"", "", {}, {}},
        {"s1 North\ns2\n",
         "g.txt:2: expected two or three fields, SAMPLE_ID GROUP [SUPERGROUP], found 1",
         {},
         {}},
        {"s1 North\ns2 South\ns1 South\n",
         "g.txt:3: sample 's1' is in group 'North' and in group 'South'",
         {},
         {}},
        // A second level: every line has it, and a group stays in one supergroup.
        {"s1 GBR EUR\ns2 YRI AFR\ns3 GBR EUR\n",
         "",
         {{"s1", "GBR"}, {"s2", "YRI"}, {"s3", "GBR"}},
         {{"GBR", "EUR"}, {"YRI", "AFR"}}},
        {"s1 GBR EUR\ns2 YRI\n", "g.txt:2: expected 3 fields as on line 1, found 2", {}, {}},
        {"s1 GBR EUR\ns2 GBR AFR\n",
         "g.txt:2: group 'GBR' is in supergroup 'EUR' and in supergroup 'AFR'",
         {},
         {}},
        {"s1 GBR EUR male\n",
         "g.txt:1: expected two or three fields, SAMPLE_ID GROUP [SUPERGROUP], found 4",
         {},
         {}},
        // The 1000 Genomes panel as published: a header, a fourth column, trailing tabs.
        {"sample\tpop\tsuper_pop\tgender\t\t\nHG00096\tGBR\tEUR\tmale\nNA19017\tLWK\tAFR\tfemale\n",
         "",
         {{"HG00096", "GBR"}, {"NA19017", "LWK"}},
         {{"GBR", "EUR"}, {"LWK", "AFR"}}},
        {"# id population\ns1 North\n", "", {{"s1", "North"}}, {}},
    };
    for (const auto& c : cases) {
        brenn::mjn::GroupsTable table;
        const auto status = brenn::mjn::parse_groups(c.text, "g.txt", table);
        EXPECT_EQ(status.succeeded() ? std::string() : status.message(), c.fault) << c.text;
        EXPECT_EQ(status.kind, c.fault.empty() ? Kind::Ok : Kind::Malformed) << c.text;
        if (status.succeeded()) {
            EXPECT_EQ(table.group_of, c.group_of) << c.text;
            EXPECT_EQ(table.supergroup_of, c.supergroup_of) << c.text;
        }
    }
}

TEST(GroupsFile, FileThatCannotBeReadIsNamed) {
    TempDir dir;
    brenn::mjn::GroupsTable table;
    const auto missing = brenn::mjn::read_groups(dir.file("none.txt"), table);
    EXPECT_EQ(missing.kind, Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.txt") + ": cannot be opened for reading");
    const auto folder = brenn::mjn::read_groups(dir.path().string(), table);
    EXPECT_EQ(folder.kind, Kind::CannotOpen);
    EXPECT_EQ(folder.message(), dir.path().string() + ": is a folder, not a groups file");
    ASSERT_TRUE(brenn::mjn::read_groups(dir.write("g.txt", "s1 A\n"), table).succeeded());
    EXPECT_EQ(table.group_of, (GroupOf{{"s1", "A"}}));
}
