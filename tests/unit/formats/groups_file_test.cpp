#include <gtest/gtest.h>

#include <map>
#include <string>

#include "formats/groups_file.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

using GroupOf = std::map<std::string, std::string>;
using Kind = brenn::JobStatus::Kind;

TEST(GroupsFile, ReadsTwoFieldsALineAndNamesTheLineThatIsNot) {
    const struct {
        std::string text;
        std::string fault;  // empty: read whole
        GroupOf group_of;
    } cases[] = {
        {"\xEF\xBB\xBFs1 North\r\n\ns2\tSouth\ns1  North\n",
         "",
         {{"s1", "North"}, {"s2", "South"}}},
        {"", "", {}},
        {"s1 North\ns2\n", "g.txt:2: expected two fields, SAMPLE_ID GROUP, found 1", {}},
        {"s1 North Coast\n", "g.txt:1: expected two fields, SAMPLE_ID GROUP, found 3", {}},
        {"s1 North\ns2 South\ns1 South\n",
         "g.txt:3: sample 's1' is in group 'North' and in group 'South'",
         {}},
    };
    for (const auto& c : cases) {
        GroupOf group_of;
        const auto status = brenn::mjn::parse_groups(c.text, "g.txt", group_of);
        EXPECT_EQ(status.succeeded() ? std::string() : status.message(), c.fault) << c.text;
        EXPECT_EQ(status.kind, c.fault.empty() ? Kind::Ok : Kind::Malformed) << c.text;
        if (status.succeeded()) {
            EXPECT_EQ(group_of, c.group_of) << c.text;
        }
    }
}

TEST(GroupsFile, FileThatCannotBeReadIsNamed) {
    TempDir dir;
    GroupOf group_of;
    const auto missing = brenn::mjn::read_groups(dir.file("none.txt"), group_of);
    EXPECT_EQ(missing.kind, Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.txt") + ": cannot be opened for reading");
    const auto folder = brenn::mjn::read_groups(dir.path().string(), group_of);
    EXPECT_EQ(folder.kind, Kind::CannotOpen);
    EXPECT_EQ(folder.message(), dir.path().string() + ": is a folder, not a groups file");
    ASSERT_TRUE(brenn::mjn::read_groups(dir.write("g.txt", "s1 A\n"), group_of).succeeded());
    EXPECT_EQ(group_of, (GroupOf{{"s1", "A"}}));
}
