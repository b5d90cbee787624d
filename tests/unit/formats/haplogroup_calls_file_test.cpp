#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/haplogroup_calls_file.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

using Kind = brenn::JobStatus::Kind;

// The calls as "sample|haplogroup@line".
std::vector<std::string> calls_of(const std::vector<brenn::CalledHaplogroup>& calls) {
    std::vector<std::string> out;
    out.reserve(calls.size());
    for (const brenn::CalledHaplogroup& c : calls)
        out.push_back(c.sample + "|" + c.haplogroup + "@" + std::to_string(c.line));
    return out;
}

}  // namespace

// What the haplogroup job writes, the network build reads back: the first two columns.
TEST(HaplogroupCallsFile, ReadsBackTheSamplesAndCallsItWrites) {
    TempDir dir;
    const std::string path = brenn::haplogroup_calls_path(dir.file("out"));
    EXPECT_EQ(path, dir.file("out_haplogroups.txt"));
    const std::vector<brenn::HaplogroupCallRow> rows = {
        {"s1", "R1b1", "R-M8", "M8", 10, 1, 10.0 / 11, "P2(I1)"},
        {"s2", "unassigned", "", "", 0, 0, std::nullopt, ""},
    };
    ASSERT_TRUE(brenn::write_haplogroup_calls(path, rows).succeeded());
    EXPECT_EQ(read_file(path),
              "sample\thaplogroup\tshort_name\tmarkers\tderived\tancestral\tscore\tconflicts\n"
              "s1\tR1b1\tR-M8\tM8\t10\t1\t0.909\tP2(I1)\n"
              "s2\tunassigned\t-\t-\t0\t0\t-\t-\n");
    std::vector<brenn::CalledHaplogroup> calls;
    ASSERT_TRUE(brenn::read_haplogroup_calls_file(path, calls).succeeded());
    EXPECT_EQ(calls_of(calls), (std::vector<std::string>{"s1|R1b1@2", "s2|unassigned@3"}));
}

TEST(HaplogroupCallsFile, LineWithoutSampleAndCallIsNamedWithTheCallsBeforeIt) {
    const struct {
        std::string text;
        std::string fault;  // empty: read whole
        std::vector<std::string> calls;
    } cases[] = {
        // The header is never a call; blank lines pass; blanks around the fields are trimmed.
        {"sample\thaplogroup\n\n s1 \t R1b \r\ns2\tE1b\textra\n", "", {"s1|R1b@3", "s2|E1b@4"}},
        {"\xEF\xBB\xBF"
         "sample\thaplogroup\ns1\tR1b",
         "",
         {"s1|R1b@2"}},
        {"", "", {}},
        {"header\ns1\tR1b\ns2 E1b\ns3\tI1\n",
         "calls.txt:3: expected a sample ID and a haplogroup separated by a TAB",
         {"s1|R1b@2"}},
        {"header\n \tR1b\n",
         "calls.txt:2: expected a sample ID and a haplogroup separated by a TAB",
         {}},
    };
    for (const auto& c : cases) {
        std::vector<brenn::CalledHaplogroup> calls;
        const auto status = brenn::parse_haplogroup_calls_text(c.text, "calls.txt", calls);
        EXPECT_EQ(status.succeeded() ? std::string() : status.message(), c.fault) << c.text;
        EXPECT_EQ(status.kind, c.fault.empty() ? Kind::Ok : Kind::Malformed) << c.text;
        EXPECT_EQ(calls_of(calls), c.calls) << c.text;
    }
}

TEST(HaplogroupCallsFile, FileThatCannotBeReadIsNamed) {
    TempDir dir;
    std::vector<brenn::CalledHaplogroup> calls;
    const auto missing = brenn::read_haplogroup_calls_file(dir.file("none.txt"), calls);
    EXPECT_EQ(missing.kind, Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.txt") + ": cannot be opened for reading");
}
