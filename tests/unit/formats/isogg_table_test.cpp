#include "formats/isogg_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "formats/position_index.h"
#include "support/temp_dir.h"

using brenn::IsoggTable;

namespace {

IsoggTable read_table(std::string_view content) {
    IsoggTable table;
    brenn::read_isogg_text(std::string(content), table);
    return table;
}

// The positions among `probes` that the table holds.
std::set<std::string> matches(const IsoggTable& table, const std::vector<std::string>& probes) {
    std::set<std::string> found;
    for (const auto& p : probes)
        if (table.contains(p))
            found.insert(p);
    return found;
}

}  // namespace

TEST(IsoggTable, KeyFieldForms) {
    const std::vector<std::string> probes = {"0",    "1",    "2",    "5",    "6",   "7",   "8",
                                             "98",   "99",   "100",  "101",  "102", "103", "0100",
                                             "+100", " 100", "100 ", "0099", "x"};
    const struct {
        const char* field;
        std::set<std::string> keys;
    } cases[] = {
        {"100-102", {"100", "101", "102"}},
        {"100:102", {"100", "101", "102"}},
        {"100..102", {"100", "101", "102"}},
        {"100 .. 102", {"100", "101", "102"}},
        {"100\t-  102", {"100", "101", "102"}},
        {"100 :102", {"100", "101", "102"}},
        {"102-100", {}},  // reversed: nothing
        {"100-100", {"100"}},
        {"a-b", {"0"}},  // bounds that are no numbers read as 0
        {"abc..2", {"0", "1", "2"}},
        {"100-", {}},  // one bound: skipped
        {"-100", {}},
        {"5-7-9", {"5", "6", "7"}},    // further pieces ignored
        {"-5-7", {"5", "6", "7"}},     // the leading hyphen is a separator too
        {"0099-0100", {"99", "100"}},  // bounds with leading zeros give plain keys
        {"+99..+100", {"99", "100"}},
        {"100", {"100"}},  // an exact key matches its own text only
        {"0100", {"0100"}},
        {"x", {"x"}},
        {"1.5", {}},  // one dot is no separator: the exact key "1.5"
    };
    for (const auto& c : cases) {
        const IsoggTable table = read_table(std::string("M1;") + c.field + ";H\n");
        EXPECT_EQ(matches(table, probes), c.keys) << "field '" << c.field << "'";
    }
}

TEST(IsoggTable, RepeatedPositionsJoinInLineOrder) {
    const IsoggTable table = read_table(
        "M1;100;A1\n"
        "M2;100;A1\n"
        "M3;99-101;B\n"
        "M4;50..150;A1\n"
        "M5;100;C/B\n"
        "M1;100;A1\n");
    auto at100 = table.entry_at("100");
    ASSERT_TRUE(at100);
    EXPECT_EQ(at100->markers, "M1/M2/M3/M4/M5/M1");  // repeats of marker names stay
    EXPECT_EQ(at100->haplogroups, "A1/B/C");         // each haplogroup once, first order
    EXPECT_EQ(table.markers_at("99"), "M3/M4");
    EXPECT_EQ(table.haplogroups_at("99"), "B/A1");
    EXPECT_EQ(table.markers_at("150"), "M4");
    EXPECT_FALSE(table.entry_at("151"));
    EXPECT_EQ(table.markers_at("151"), "");

    const auto rows = table.rows_at("100");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2]->marker, "M3");
    EXPECT_EQ(rows[4]->haplogroup, "C/B");  // the rows keep the haplogroup as written
}

TEST(IsoggTable, LineSplitting) {
    const IsoggTable table = read_table(
        "\xEF\xBB\xBFmarker;position;haplogroup\r\n"
        "M1 ;\t100 ; A ; extra\r\n"
        "\r\n"
        "   \n"
        ";;M2;;200;;B;;\n"
        "M3;300\n"       // two fields: skipped
        ";;M4;;300;;\n"  // two fields after dropping empty pieces
        "M5 400 ; 400;C\n"
        " M6;500;D \n");
    EXPECT_EQ(table.row_count(), 5u);
    EXPECT_EQ(table.markers_at("position"), "marker");  // every line is data
    EXPECT_EQ(table.markers_at("100"), "M1");
    EXPECT_EQ(table.haplogroups_at("100"), "A");
    EXPECT_EQ(table.markers_at("200"), "M2");
    EXPECT_FALSE(table.contains("300"));
    EXPECT_EQ(table.markers_at("400"), "M5 400");
    EXPECT_EQ(table.markers_at("500"), " M6");  // blanks at the ends of a line stay
    EXPECT_EQ(table.haplogroups_at("500"), "D ");
}

TEST(IsoggTable, DedupeSlashList) {
    EXPECT_EQ(brenn::dedupe_slash_list("a/b/a/c"), "a/b/c");
    EXPECT_EQ(brenn::dedupe_slash_list("/a//a/"), "a");
    EXPECT_EQ(brenn::dedupe_slash_list("A/B/B/A~/A"), "A/B/A~");
    EXPECT_EQ(brenn::dedupe_slash_list(""), "");
}

TEST(IsoggTable, HugeRangesCostOneEntry) {
    const IsoggTable table = read_table(
        "BIG;1-4000000000;A\n"
        "HUGE;0..9223372036854775807;B\n"
        "TOOBIG;1-9223372036854775808;C\n");  // bound reads as 0
    EXPECT_EQ(table.row_count(), 2u);
    EXPECT_EQ(table.markers_at("3999999999"), "BIG/HUGE");
    EXPECT_EQ(table.markers_at("4000000001"), "HUGE");
    EXPECT_EQ(table.markers_at("0"), "HUGE");
    EXPECT_EQ(table.markers_at("9223372036854775807"), "HUGE");
    EXPECT_FALSE(table.contains("9223372036854775808"));
    EXPECT_FALSE(table.contains("-1"));
}

// Many overlapping ranges, some added after indexing, against a plain scan.
TEST(PositionIndex, RangeSearchAgreesWithScan) {
    std::mt19937_64 rng(7);
    struct R {
        std::int64_t first, last;
    };
    std::vector<R> ranges;
    brenn::PositionIndex index;
    for (std::uint32_t row = 0; row < 3000; ++row) {
        const std::int64_t first = static_cast<std::int64_t>(rng() % 100000);
        const std::int64_t width = row % 50 == 0 ? static_cast<std::int64_t>(rng() % 100000)
                                                 : static_cast<std::int64_t>(rng() % 300) - 20;
        if (row % 7 == 0) {
            ranges.push_back({first, first});
            index.add_exact(std::to_string(first), row);
        } else {
            ranges.push_back({first, first + width});  // reversed when width < 0: never matches
            index.add_range(first, first + width, row);
        }
        if (row == 2500)
            index.index_ranges();
    }
    std::vector<std::uint32_t> got;
    for (int probe = 0; probe < 2000; ++probe) {
        const std::int64_t value = static_cast<std::int64_t>(rng() % 101000);
        std::vector<std::uint32_t> want;
        for (std::uint32_t row = 0; row < ranges.size(); ++row)
            if (ranges[row].first <= value && value <= ranges[row].last)
                want.push_back(row);
        index.rows_at(std::to_string(value), got);
        ASSERT_EQ(got, want) << value;
    }
}

// Read for a few positions, the table gives at each of them what the whole table gives, and
// still counts every row: exact keys as text, ranges by value, repeats in line order.
TEST(IsoggTable, LookedUpPositionsLeaveOutOnlyRowsNamingNoneOfThem) {
    const std::string text =
        "A1;100;A\n"
        "A2;0100;B\n"      // another text of 100: only looked up as "0100"
        "R1;90-110;C\n"    // names 100 by value
        "R2;200..300;D\n"  // names nothing looked up
        "R3;150-120;E\n"   // reversed: never stored
        "A3;100;F\n"
        "A4;5000;G\n"
        "R4;4000:6000;H\n";
    const std::vector<std::string> positions = {"100", "0100", "5000", "7", "x"};
    IsoggTable whole;
    brenn::read_isogg_text(text, whole);
    IsoggTable part;
    const brenn::LookedUpPositions only(positions);
    brenn::read_isogg_text(text, part, &only);

    EXPECT_EQ(part.row_count(), whole.row_count());
    for (const std::string& p : positions) {
        EXPECT_EQ(part.markers_at(p), whole.markers_at(p)) << p;
        EXPECT_EQ(part.haplogroups_at(p), whole.haplogroups_at(p)) << p;
    }
    EXPECT_EQ(part.markers_at("100"), "A1/R1/A3");
    EXPECT_EQ(part.markers_at("0100"), "A2");
    EXPECT_EQ(part.markers_at("5000"), "A4/R4");
    EXPECT_FALSE(part.contains("250"));
    EXPECT_TRUE(whole.contains("250"));
}

TEST(IsoggTable, FileThatCannotBeOpened) {
    TempDir dir;
    IsoggTable table;
    const std::string missing = dir.file("absent/isogg.txt");
    auto status = brenn::read_isogg_table(missing, table);
    EXPECT_FALSE(status.succeeded());
    EXPECT_EQ(status.file, missing);
    EXPECT_NE(status.message().find(missing), std::string::npos);

    std::filesystem::create_directory(dir.file("folder"));
    status = brenn::read_isogg_table(dir.file("folder"), table);
    EXPECT_FALSE(status.succeeded());
    EXPECT_EQ(status.file, dir.file("folder"));
}

TEST(IsoggTable, RealGrch37Table) {
    const std::string path =
        std::string(BRENN_SHARED_DATA_DIR) + "/isogg/isogg_b37_marker_pos_hg.semicolon.txt";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "real data absent: " << path;
    IsoggTable table;
    ASSERT_TRUE(brenn::read_isogg_table(path, table).succeeded());
    EXPECT_EQ(table.row_count(), 90649u);
    // Figures taken with awk from the same file.
    auto entry = table.entry_at("8438286");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->markers, "M5096/M5096/PF2322/PF2322/PF2322/V1976/V1976/Z1166/Z1166/Z1166");
    EXPECT_EQ(entry->haplogroups, "E1b1b1b1/E1b1b1b1~");
    EXPECT_EQ(table.markers_at("23497067"), "50f2(P)/M8659");
    EXPECT_FALSE(table.contains("023497067"));
}
