#include <gtest/gtest.h>

#include <unordered_set>

#include "formats/run_log.h"
#include "formats/sta_file.h"
#include "network/snp_tables.h"
#include "network/sta_characters.h"
#include "support/temp_dir.h"

namespace {

// Recurrent records as "name|short name|position|count", in slot order.
std::vector<std::string> recurrent_records(const brenn::SnpTables& t) {
    std::vector<std::string> out;
    for (const auto& r : t.recurrent)
        if (r)
            out.push_back(r->name + "|" + r->short_name + "|" + r->position + "|" + r->count);
    return out;
}

}  // namespace

TEST(NetworkSta, RecordsCharactersWithMoreThanOneMutation) {
    TempDir dir;
    brenn::RunLog log;
    ASSERT_TRUE(brenn::read_run_log(dir.write("Brenn.log",
                                              "rs1;rs2;rs3;SNPNAME4;\n"
                                              "rs1;rs2;rs3;AB-SNPNAME4\n"
                                              "100;200;300;400"),
                                    log)
                    .succeeded());
    const std::string header = "Maximum number of mutations at character\n";
    const struct {
        std::string sta;
        std::vector<std::string> records;
    } cases[] = {
        {header + "rs1 : 2\nrs2 : 1\nrs3 : x\nSNPNAME4 : 0\n", {"rs1|rs1|100|2"}},
        // The later line for a short name wins; counts keep their text.
        {header + "rs2 : 3\nrs2 : 02\n", {"rs2|rs2|200|02"}},
        // Lines before the header are never data.
        {"rs1 : 5\n" + header + "rs2 : 2\n", {"rs2|rs2|200|2"}},
        // Not the header: a trailing blank, another letter case, no header at all.
        {"Maximum number of mutations at character \nrs1 : 2\n", {}},
        {"maximum number of mutations at character\nrs1 : 2\n", {}},
        {"rs1 : 2\n", {}},
        // Unknown names are passed over, not taken for run index 0; lines without the
        // separator (a further heading, an empty line) are skipped.
        {header + "zz : 9\n\nNext section\nrs1:4\nrs3 : 4 : 1\n", {"rs3|rs3|300|4"}},
        // Padded names are found trimmed; the record shows the name as the file gives it.
        {header + "  SNPNAME4   :   2\r\n", {"AB-SNPNAME4|  SNPNAME4|400|2"}},
    };
    for (const auto& c : cases) {
        auto tables = brenn::build_snp_tables(log);
        std::unordered_set<std::string> recurrent;
        brenn::mark_recurrent_mutations(brenn::parse_sta_text(c.sta), log, tables, recurrent);
        EXPECT_EQ(recurrent_records(tables), c.records) << c.sta;
        EXPECT_EQ(recurrent.size(), c.records.size()) << c.sta;
        // A recurrent mutation is never listed as unclassified.
        for (std::size_t s = 0; s < tables.slot_count(); ++s)
            EXPECT_NE(tables.unclassified[s] != 0, tables.recurrent[s].has_value()) << c.sta;
    }
}

TEST(NetworkSta, RecurrentShortNamesAreTheRunLogForm) {
    TempDir dir;
    brenn::RunLog log;
    ASSERT_TRUE(
        brenn::read_run_log(dir.write("Brenn.log", "243;M9;\n243;M9\n1;2"), log).succeeded());
    auto tables = brenn::build_snp_tables(log);
    std::unordered_set<std::string> recurrent;
    const std::string sta = "Maximum number of mutations at character\n 243 : 2\n";
    brenn::NameMatches matches;
    brenn::mark_recurrent_mutations(brenn::parse_sta_text(sta), log, tables, recurrent, &matches);
    EXPECT_EQ(recurrent, (std::unordered_set<std::string>{"243"}));
    EXPECT_EQ(matches.named, 1u);
    EXPECT_EQ(matches.found, 1u);
}
