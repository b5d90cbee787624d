#include "haplogroups/haplogroup_caller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "haplogroups/sample_calls.h"
#include "support/temp_dir.h"

using brenn::AllelePair;
using brenn::DataSnp;
using brenn::HaplogroupCall;
using brenn::HaplogroupCaller;
using brenn::HaplogroupSites;
using brenn::HaplogroupTree;

namespace {

// A small tree: the trunk down to CT, R with R1a and R1b1(a), I with I1.
const char* const kTable =
    "M1\tA0-T\t100\tC\tT\n"
    "M2\tA1\t110\tC\tT\n"
    "M3\tBT\t120\tG\tA\n"
    "M4\tCT\t130\tA\tG\n"
    "M5\tR\t200\tC\tT\n"
    "M6\tR1\t210\tC\tT\n"
    "M7\tR1b\t220\tG\tA\n"
    "SYN7\tR1b\t220\tG\tA\n"  // a synonym: the same SNP once
    "M8\tR1b1\t230\tC\tT\n"
    "M9\tR1a\t240\tC\tT\n"
    "P1\tI\t300\tC\tT\n"
    "P2\tI1\t310\tA\tG\n"
    "REC.1\tR1b\t400\tC\tT\n"  // one mutation on two branches
    "REC.2\tI1\t400\tC\tT\n"
    "TIL\tR1b1a~\t500\tC\tT\n"  // somewhere at or below R1b1a
    "PAL\tR1\t600\tA\tT\n"      // looks the same on both strands
    "NOT\tFreq.Mut.SNPinR\t700\tC\tT\n";

const std::vector<std::string> kPositions = {"100", "110", "120", "130", "200", "210",
                                             "220", "230", "240", "300", "310", "400",
                                             "500", "600", "700", "999"};

// A man's homozygous alleles by position; "0" missing, two letters a heterozygous call.
using Man = std::map<std::string, std::string>;

// Men of R1b1 (ancestral elsewhere) and I1, as a base for the cases.
Man r1b1_man() {
    return {{"100", "T"}, {"110", "T"}, {"120", "A"}, {"130", "G"}, {"200", "T"},
            {"210", "T"}, {"220", "A"}, {"230", "T"}, {"240", "C"}, {"300", "C"},
            {"310", "A"}, {"400", "T"}, {"500", "C"}, {"600", "T"}, {"700", "C"}};
}
Man i1_man() {
    return {{"100", "T"}, {"110", "T"}, {"120", "A"}, {"130", "G"}, {"200", "C"},
            {"210", "C"}, {"220", "G"}, {"230", "C"}, {"240", "C"}, {"300", "T"},
            {"310", "G"}, {"400", "T"}, {"500", "C"}, {"600", "A"}, {"700", "C"}};
}

Man with(Man man, const Man& changes) {
    for (const auto& [position, allele] : changes)
        man[position] = allele;
    return man;
}

struct Fixture {
    brenn::HaplogroupTable table = brenn::parse_haplogroup_table(kTable);
    HaplogroupSites sites{table, HaplogroupTree()};
    std::vector<std::vector<std::string>> seen;  // alleles per data SNP

    // The caller for the data SNPs, `flipped` positions written on the other strand.
    HaplogroupCaller caller_for(const std::vector<Man>& men) {
        seen.assign(kPositions.size(), {});
        for (const Man& man : men)
            for (std::size_t k = 0; k < kPositions.size(); ++k) {
                auto it = man.find(kPositions[k]);
                if (it == man.end() || it->second == "0" || it->second.size() != 1)
                    continue;
                auto& s = seen[k];
                if (std::find(s.begin(), s.end(), it->second) == s.end())
                    s.push_back(it->second);
            }
        std::vector<DataSnp> snps;
        for (std::size_t k = 0; k < kPositions.size(); ++k) {
            snps.push_back({kPositions[k], seen[k]});
        }
        return HaplogroupCaller(sites, snps);
    }
};

HaplogroupCall call(const HaplogroupCaller& caller, const Man& man) {
    std::vector<std::string> texts(kPositions.size() * 2, "0");
    for (std::size_t k = 0; k < kPositions.size(); ++k) {
        auto it = man.find(kPositions[k]);
        if (it == man.end())
            continue;
        texts[2 * k] = it->second.substr(0, 1);
        texts[2 * k + 1] = it->second.substr(it->second.size() - 1);
    }
    std::vector<AllelePair> pairs;
    std::string usual;      // " a b" per pair: read at a fixed stride
    std::string irregular;  // other spacing: read field by field
    for (std::size_t k = 0; k < kPositions.size(); ++k) {
        pairs.push_back({texts[2 * k], texts[2 * k + 1]});
        usual += " " + texts[2 * k] + " " + texts[2 * k + 1];
        irregular += (k % 2 ? "\t" : "  ") + texts[2 * k] + " \t" + texts[2 * k + 1];
    }
    HaplogroupCall got = caller.call(pairs);
    for (const std::string& text : {usual, irregular + " "}) {
        const HaplogroupCall same = caller.call(std::string_view(text));
        EXPECT_EQ(same.haplogroup, got.haplogroup) << text;
        EXPECT_EQ(same.markers, got.markers) << text;
        EXPECT_EQ(same.derived, got.derived) << text;
        EXPECT_EQ(same.ancestral, got.ancestral) << text;
        EXPECT_EQ(same.conflicts, got.conflicts) << text;
    }
    return got;
}

}  // namespace

TEST(HaplogroupCaller, ScoringCases) {
    const struct {
        const char* what;
        Man man;
        const char* haplogroup;
        const char* markers;
        std::size_t derived;
        std::size_t ancestral;
        const char* conflicts;
    } cases[] = {
        {"a clean path", r1b1_man(), "R1b1", "M8", 10, 0, ""},
        {"no informative call", {}, "unassigned", "", 0, 0, ""},
        {"every call missing",
         with(r1b1_man(), {{"100", "0"},
                           {"110", "0"},
                           {"120", "0"},
                           {"130", "0"},
                           {"200", "0"},
                           {"210", "0"},
                           {"220", "0"},
                           {"230", "0"},
                           {"400", "0"},
                           {"600", "0"}}),
         "unassigned", "", 0, 0, ""},
        {"one derived call is too few",
         {{"200", "T"}, {"240", "C"}, {"300", "C"}},
         "unassigned",
         "",
         0,
         0,
         ""},
        {"a derived call off the path", with(r1b1_man(), {{"300", "T"}}), "R1b1", "M8", 10, 0,
         "P1(I)"},
        {"a recurrent marker explained on the path", i1_man(), "I1", "P2,REC.2", 7, 0, ""},
        {"a recurrent marker does not pull onto its branches",
         with(r1b1_man(), {{"220", "G"}, {"230", "C"}, {"240", "T"}}), "R1a", "M9", 8, 0,
         "REC.1(R1b),REC.2(I1)"},
        {"a heterozygous call never counts", with(r1b1_man(), {{"230", "CT"}}), "R1b",
         "M7/SYN7,REC.1", 9, 0, ""},
        {"a single error on a good path does not undo it", with(r1b1_man(), {{"210", "C"}}), "R1b1",
         "M8", 9, 1, ""},
        {"ancestral calls below stop the call", with(r1b1_man(), {{"230", "C"}}), "R1b",
         "M7/SYN7,REC.1", 9, 0, ""},
        {"a provisional ancestral call does not contradict", with(r1b1_man(), {{"500", "C"}}),
         "R1b1", "M8", 10, 0, ""},
        {"a provisional derived call places the man", with(r1b1_man(), {{"500", "T"}}), "R1b1a",
         "TIL", 11, 0, ""},
        {"equal paths on two branches give the clade above them",
         with(r1b1_man(), {{"230", "0"}, {"240", "T"}, {"400", "0"}}), "R1", "M6,PAL", 7, 0,
         "M7(R1b),M9(R1a)"},
    };
    for (const auto& c : cases) {
        Fixture f;
        const HaplogroupCaller caller = f.caller_for({r1b1_man(), i1_man(), c.man});
        const HaplogroupCall got = call(caller, c.man);
        EXPECT_EQ(got.haplogroup, c.haplogroup) << c.what;
        EXPECT_EQ(got.markers, c.markers) << c.what;
        EXPECT_EQ(got.derived, c.derived) << c.what;
        EXPECT_EQ(got.ancestral, c.ancestral) << c.what;
        EXPECT_EQ(got.conflicts, c.conflicts) << c.what;
    }
}

TEST(HaplogroupCaller, StrandRule) {
    Fixture f;
    // Every man's data at 230 (C>T) and 600 (A>T) on the other strand: 230 flips, 600 is
    // read as it stands.
    auto flip = [](Man man) {
        man["230"] = man["230"] == "T" ? "A" : "G";
        return man;
    };
    const HaplogroupCaller caller = f.caller_for({flip(r1b1_man()), flip(i1_man())});
    EXPECT_EQ(caller.strand_flips(), 1u);
    EXPECT_EQ(call(caller, flip(r1b1_man())).haplogroup, "R1b1");
    EXPECT_EQ(call(caller, flip(i1_man())).haplogroup, "I1");
    EXPECT_EQ(caller.snps_at_table_positions(), 14u);  // not 999; 700 is no clade's
}

TEST(HaplogroupCaller, AllelesThatFitNeitherStrandAreLeftOut) {
    Fixture f;
    const Man odd = with(r1b1_man(), {{"230", "G"}});  // C>T SNP, data shows T and G
    const HaplogroupCaller caller = f.caller_for({r1b1_man(), odd});
    EXPECT_EQ(caller.allele_mismatches(), 1u);
    EXPECT_EQ(call(caller, r1b1_man()).haplogroup, "R1b");
}

TEST(HaplogroupSites, SynonymsOnceShortNamesAndLeftOutLines) {
    const brenn::HaplogroupTable table = brenn::parse_haplogroup_table(
        std::string(kTable) + "CTS241\tR1b1\t231\tC\tT\nX^\tR1b1\t232\tC\tT\nGAP\tA00\tNA\tC\tT\n");
    const HaplogroupSites sites(table, HaplogroupTree());
    EXPECT_EQ(sites.lines_not_a_clade(), 1u);
    EXPECT_EQ(sites.lines_without_position(), 1u);
    EXPECT_EQ(sites.snps().size(), table.lines.size() - 1 /*SYN7*/ - 1 /*NOT*/ - 1 /*GAP*/);
    EXPECT_EQ(sites.short_name(sites.tree().find("R1b1")), "R-M8");
    EXPECT_EQ(sites.short_name(sites.tree().find("R1b1a")), "R1b1a");  // only a "~" marker
    EXPECT_EQ(sites.short_name(sites.tree().find("CT")), "CT-M4");
}

TEST(HaplogroupCallsFile, WritesOneLinePerManAndCountsMajors) {
    Fixture f;
    const HaplogroupCaller caller = f.caller_for({r1b1_man(), i1_man()});
    const std::vector<brenn::SampleCall> calls = {{"s1", call(caller, r1b1_man())},
                                                  {"s2", call(caller, i1_man())},
                                                  {"s3", call(caller, {})},
                                                  {"s4", call(caller, r1b1_man())}};
    TempDir dir;
    const std::string path = brenn::haplogroup_calls_path(dir.file("out"));
    ASSERT_TRUE(brenn::write_haplogroup_calls(path, calls).succeeded());
    EXPECT_EQ(read_file(path),
              "sample\thaplogroup\tshort_name\tmarkers\tderived\tancestral\tscore\tconflicts\n"
              "s1\tR1b1\tR-M8\tM8\t10\t0\t1.000\t-\n"
              "s2\tI1\tI-P2\tP2,REC.2\t7\t0\t1.000\t-\n"
              "s3\tunassigned\t-\t-\t0\t0\t-\t-\n"
              "s4\tR1b1\tR-M8\tM8\t10\t0\t1.000\t-\n");
    const auto majors = brenn::men_per_major_haplogroup(calls);
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"I", 1}, {"R", 2}, {"unassigned", 1}};
    EXPECT_EQ(majors, expected);
}
