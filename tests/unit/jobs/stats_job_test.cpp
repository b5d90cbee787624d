// The statistics job end to end on small files: the files it writes, what it counts, and the
// inputs it refuses before writing anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "jobs/stats_job.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

// Nine men over four characters in four populations of two supergroups; P4 has one man, S9
// is in no population and X9 of the groups file is no sample of the RDF file.
const std::string kRdf =
    "  ;1.0\nc1;c2;c3;c4;\n10;10;10;10;\n"
    ">S1;1;;;;;;;\nAAGG\n>S2;1;;;;;;;\nAAGA\n>S3;1;;;;;;;\nGAGG\n>S4;1;;;;;;;\nGGAA\n"
    ">S5;1;;;;;;;\nGGAA\n>S6;1;;;;;;;\nGGAG\n>S7;1;;;;;;;\nGAAA\n>S8;1;;;;;;;\nAGAG\n"
    ">S9;1;;;;;;;\nAAAA\n";
const std::string kGroups =
    "sample pop super_pop gender\nS1 P1 G1 male\nS2 P1 G1 male\nS3 P2 G1 male\n"
    "S4 P3 G2 male\nS5 P3 G2 male\nS6 P3 G2 male\nS7 P2 G1 male\nS8 P4 G2 male\n"
    "X9 P3 G2 male\n";
const std::string kCalls =
    "sample\thaplogroup\tshort_name\nS1\tR1b1\tR-M269\nS2\tR1a\tR-M417\nS3\tunassigned\t-\n"
    "S4\tE1b1a\tE-M2\nS5\tE1b1a\tE-M2\nZ1\tI1\tI-M253\n";

struct Inputs {
    TempDir dir;
    brenn::StatsParams params;
    Inputs(const std::string& rdf, const std::string& groups, const std::string& calls) {
        params.rdf_path = dir.write("men.rdf", rdf);
        params.groups_path = dir.write("groups.txt", groups);
        if (!calls.empty())
            params.haplogroups_path = dir.write("men_haplogroups.txt", calls);
        params.out_dir = dir.file("out");
        params.permutations = 99;
    }
};

TEST(StatsJob, WritesEveryTableAndCounts) {
    Inputs in(kRdf, kGroups, kCalls);
    brenn::StatsSummary s;
    const brenn::JobStatus st = brenn::run_stats(in.params, &s);
    ASSERT_TRUE(st.succeeded()) << st.message();
    const brenn::StatsOutputs o = brenn::stats_outputs(in.params.out_dir);
    for (const std::string& f : {o.frequencies, o.frequencies_percent, o.diversity, o.amova, o.phi,
                                 o.pairwise, o.mds, o.haplotypes, o.workbook, o.frequency_svg,
                                 o.frequency_png, o.mds_svg, o.mds_png, o.methods})
        EXPECT_TRUE(std::filesystem::is_regular_file(f)) << f;
    EXPECT_EQ(s.files_written.size(), 14U);
    EXPECT_EQ(s.grouped_samples, 8U);
    EXPECT_EQ(s.ungrouped_samples, 1U);
    EXPECT_EQ(s.unknown_group_ids, 1U);
    EXPECT_EQ(s.unknown_call_ids, 1U);
    EXPECT_EQ(s.uncalled_men, 3U);  // S6, S7, S8
    EXPECT_EQ(s.populations, 4U);
    EXPECT_EQ(s.supergroups, 2U);
    // Men without a call and men called "unassigned" share the last column; rows per
    // population, per supergroup, then all.
    EXPECT_EQ(read_file(o.frequencies),
              "level\tgroup\tn\tR\tE\tunassigned\n"
              "population\tP1\t2\t2\t0\t0\npopulation\tP2\t2\t0\t0\t2\n"
              "population\tP3\t3\t0\t2\t1\npopulation\tP4\t1\t0\t0\t1\n"
              "supergroup\tG1\t4\t2\t0\t2\nsupergroup\tG2\t4\t0\t2\t2\n"
              "all\tall\t8\t2\t2\t4\n");
    const std::string percent = read_file(o.frequencies_percent);
    EXPECT_NE(percent.find("population\tP3\t3\t0.00\t66.67\t33.33\n"), std::string::npos);
    // A population of one man has no diversity, and no Phi_ST to the others: the scaling
    // leaves it out.
    EXPECT_NE(read_file(o.diversity).find("population\tP4\t1\t1\t0\tNA\tNA\tNA\tNA\n"),
              std::string::npos);
    EXPECT_EQ(read_file(o.pairwise).substr(0, 13), "\tP1\tP2\tP3\tP4\n");
    const std::string mds = read_file(o.mds);
    EXPECT_EQ(mds.find("P4"), std::string::npos);
    EXPECT_NE(mds.find("P3\tG2\t"), std::string::npos);
    const std::string phi = read_file(o.phi);
    EXPECT_NE(phi.find("populations\tPhi_ST\t"), std::string::npos);
    EXPECT_NE(phi.find("groups\tPhi_CT\t"), std::string::npos);
    const std::string book = read_file(o.workbook);
    std::size_t sheets = 0;
    for (std::size_t at = 0; (at = book.find("<Worksheet ", at)) != std::string::npos; ++at)
        ++sheets;
    EXPECT_EQ(sheets, 8U);
    EXPECT_NE(read_file(o.methods).find("Seed: 1"), std::string::npos);
}

TEST(StatsJob, RefusesBeforeWriting) {
    struct Case {
        const char* name;
        std::string groups, calls;
        const char* blamed;  // the input named
        const char* reason;
    };
    const Case cases[] = {
        {"groups of other samples", "A1 P1\nA2 P2\n", "", "groups.txt", "names none of the 9"},
        {"calls of other samples", kGroups, "sample\thaplogroup\nQ1\tR1\n", "men_haplogroups.txt",
         "names none of the 9"},
        {"one population", "S1 P1\nS2 P1\nS3 P1\n", "", "groups.txt",
         "an AMOVA needs two populations of two men or more; 1 population has two or more"},
        {"populations of one man", "S1 P1\nS2 P2\nS3 P3\n", "", "groups.txt",
         "0 populations have two or more"},
    };
    for (const Case& c : cases) {
        Inputs in(kRdf, c.groups, c.calls);
        brenn::StatsSummary s;
        const brenn::JobStatus st = brenn::run_stats(in.params, &s);
        EXPECT_EQ(st.kind, brenn::JobStatus::Kind::Inconsistent) << c.name;
        EXPECT_NE(st.file.find(c.blamed), std::string::npos) << c.name << ": " << st.message();
        EXPECT_NE(st.reason.find(c.reason), std::string::npos) << c.name << ": " << st.message();
        EXPECT_FALSE(std::filesystem::exists(in.params.out_dir)) << c.name;
    }
}

// A cancel request takes effect between steps and between files, and leaves no file at all:
// not even those complete before it, nor the output folder the run made.
TEST(StatsJob, StopsWhereAsked) {
    const struct {
        const char* step;
        unsigned long long files_done;
        std::vector<std::string> left;
    } cases[] = {
        {"Filling missing calls", 0, {}},
        {"Pairwise Phi_ST", 0, {}},
        // Two files are complete when the cancel comes: neither is put in place.
        {"Writing the files", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.files_done));
        Inputs in(kRdf, kGroups, kCalls);
        brenn::JobControl* self = nullptr;
        brenn::JobControl control([&](const brenn::JobProgress& p) {
            if (p.step.rfind(c.step, 0) == 0 && p.done == c.files_done)
                self->request_cancel();
        });
        self = &control;
        brenn::StatsSummary s;
        const brenn::JobStatus st = brenn::run_stats(in.params, &s, &control);
        ASSERT_TRUE(st.was_cancelled()) << st.message();
        std::vector<std::string> left;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(in.params.out_dir, ec))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(s.files_written.size(), c.left.size());
        EXPECT_EQ(st.reason.rfind("nothing was written", 0), 0u) << st.reason;
    }
}

}  // namespace
