#include <gtest/gtest.h>

#include "formats/run_log.h"
#include "network/snp_tables.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

using brenn::RunLog;

TEST(NetworkRunLog, ReadsTheThreeLinesAndDropsEmptyPieces) {
    TempDir dir;
    const struct {
        const char* text;
        std::vector<std::string> short_names, names, positions;
    } cases[] = {
        // As the PLINK job writes it: ";" after every short name, no line end at the end.
        {"AB;M9;\nX-AB;M9\n1001;2002", {"AB", "M9"}, {"X-AB", "M9"}, {"1001", "2002"}},
        // Empty pieces do not shift the run indexes; lines after the third have no effect.
        {"AB;;M9;\r\n;X-AB;;M9\r\n1001;2002;\r\nZZ;\r\n",
         {"AB", "M9"},
         {"X-AB", "M9"},
         {"1001", "2002"}},
        {"", {}, {}, {}},
        {"\n\n", {}, {}, {}},
    };
    for (const auto& c : cases) {
        RunLog log;
        ASSERT_TRUE(brenn::read_run_log(dir.write("Brenn.log", c.text), log).succeeded()) << c.text;
        EXPECT_EQ(log.short_names, c.short_names) << c.text;
        EXPECT_EQ(log.names, c.names) << c.text;
        EXPECT_EQ(log.positions, c.positions) << c.text;
    }
}

TEST(NetworkRunLog, MissingOrDamagedRunLogStopsTheJob) {
    TempDir dir;
    RunLog log;
    auto missing = brenn::read_run_log(dir.file("Brenn.log"), log);
    EXPECT_EQ(missing.kind, brenn::JobStatus::Kind::RunLogMissing);
    EXPECT_EQ(missing.message(),
              dir.file("Brenn.log") + ": no run log here: run the PLINK job first");

    // Unequal numbers of entries: a run log cut short, or one line edited by hand.
    for (const char* text : {"A;B;\n", "A;B;\nA;B\n", "A;B;\nA;B\n1;2;3", "A;\nA;B\n1;2"}) {
        RunLog damaged;
        auto s = brenn::read_run_log(dir.write("Brenn.log", text), damaged);
        EXPECT_EQ(s.kind, brenn::JobStatus::Kind::Malformed) << text;
        EXPECT_EQ(s.file, dir.file("Brenn.log"));
        EXPECT_NE(s.reason.find("damaged run log"), std::string::npos) << s.reason;
    }
}

TEST(NetworkRunLog, ShortNamesAndPositionsSharedBySnps) {
    TempDir dir;
    RunLog log;
    ASSERT_TRUE(brenn::read_run_log(dir.write("Brenn.log",
                                              "SNPNAME1;M9;SNPNAME1;P1;\n"
                                              "A-SNPNAME1;M9;B-SNPNAME1;P1\n"
                                              "100;200;300;200"),
                                    log)
                    .succeeded());
    // The later SNP holds a shared short name.
    EXPECT_EQ(log.find_short_name("SNPNAME1"), 2u);
    // Padded names as the network program writes them are found trimmed, never as index 0.
    EXPECT_EQ(log.find_short_name("M9    "), 1u);
    EXPECT_EQ(log.find_short_name(" \tP1 "), 3u);
    EXPECT_EQ(log.find_short_name("P"), std::nullopt);
    EXPECT_EQ(log.find_short_name("   "), std::nullopt);

    // One slot per position, in first-run-index order; the later SNP names a shared position.
    const auto t = brenn::build_snp_tables(log);
    EXPECT_EQ(t.positions, (std::vector<std::string>{"100", "200", "300"}));
    EXPECT_EQ(t.slot_of_run_index, (std::vector<std::size_t>{0, 1, 2, 1}));
    EXPECT_EQ(t.unclassified_name[1], "P1");
}

TEST(NetworkRunLog, ExactNameComesBeforeTrimmedName) {
    TempDir dir;
    RunLog log;
    ASSERT_TRUE(
        brenn::read_run_log(dir.write("Brenn.log", "M9 ;M9;\nXM9 ;M9\n1;2"), log).succeeded());
    EXPECT_EQ(log.find_short_name("M9 "), 0u);
    EXPECT_EQ(log.find_short_name("M9"), 1u);
    EXPECT_EQ(log.find_short_name("M9  "), 1u);
}

// The writer's layout is the reader's: what the PLINK job writes, the NETWORK job reads back.
TEST(NetworkRunLog, ReadsBackWhatItWrites) {
    TempDir dir;
    const std::string path = dir.file("Brenn.log");
    const std::vector<std::string> short_names = {"AB", "M9"}, names = {"X-AB", "M9"},
                                   positions = {"1001", "2002"};
    ASSERT_TRUE(brenn::write_run_log(path, short_names, names, positions).succeeded());
    EXPECT_EQ(read_file(path), "AB;M9;\nX-AB;M9\n1001;2002");
    RunLog log;
    ASSERT_TRUE(brenn::read_run_log(path, log).succeeded());
    EXPECT_EQ(log.short_names, short_names);
    EXPECT_EQ(log.names, names);
    EXPECT_EQ(log.positions, positions);
}
