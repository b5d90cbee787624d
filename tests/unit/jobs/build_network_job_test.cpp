// The network build as a job: it reports its steps (the build round by round) and stops where
// it is asked to, leaving only complete files, which the status names.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "jobs/build_network_job.h"
#include "jobs/build_network_summary.h"
#include "mjn/network_files.h"
#include "support/temp_dir.h"

namespace {

// Three haplotypes around an unobserved centre: one median, so the build takes two rounds.
const std::string kRdf =
    "  ;1.0\nc1;c2;c3;c4;c5;c6;\n10;10;10;10;10;10;\n"
    ">S1;1;;;;;;;\nAAGGGG\n>S2;1;;;;;;;\nGGAAGG\n>S3;1;;;;;;;\nGGGGAA\n";

brenn::mjn::BuildNetworkParams params_in(const TempDir& dir, const std::string& out) {
    brenn::mjn::BuildNetworkParams p;
    p.rdf_path = dir.write("star.rdf", kRdf);
    p.out_dir = dir.file(out);
    p.picture = false;
    return p;
}

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(BuildNetworkJob, ReportsItsStepsAndTheRounds) {
    TempDir dir;
    std::vector<std::string> steps;
    brenn::JobControl control([&](const brenn::JobProgress& p) {
        std::string label =
            std::to_string(p.step_number) + "/" + std::to_string(p.step_count) + " " + p.step;
        if (p.total > 0)
            label += " " + std::to_string(p.done) + " of " + std::to_string(p.total);
        steps.push_back(label);
    });
    ASSERT_TRUE(
        brenn::mjn::run_build_network(params_in(dir, "net"), nullptr, &control).succeeded());
    const std::vector<std::string> expected = {
        "1/5 Reading the RDF file",
        "2/5 Filling missing calls",
        "3/5 Building the network",
        "3/5 Building the network: round 1, 3 taxa (0 median vectors), 3 links",
        "3/5 Building the network: round 2, 4 taxa (1 median vectors), 3 links",
        "4/5 Laying out the network",
        "5/5 Writing the files",
        "5/5 Writing the files 0 of 5",
        "5/5 Writing the files 1 of 5",
        "5/5 Writing the files 2 of 5",
        "5/5 Writing the files 3 of 5",
        "5/5 Writing the files 4 of 5"};
    EXPECT_EQ(steps, expected);
}

// A build stopped at any point leaves no new file and every old one as it was: a folder it
// made is gone again, an existing one holds just what it held.
TEST(BuildNetworkJob, StopsWhereAskedLeavingTheOldFilesAndNoNewOne) {
    TempDir dir;
    const struct {
        const char* step;               // cancel at the first report of this step ...
        unsigned long long files_done;  // ... once this many files are written
        std::vector<std::string> old;   // files in the output folder before, and after
    } cases[] = {
        {"Reading the RDF file", 0, {}},
        {"Building the network: round 1", 0, {}},
        {"Writing the files", 0, {}},
        {"Writing the files", 2, {}},
        {"Writing the files", 2, {"star.fdi", "star.sta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.files_done));
        const std::string out = "stop" + std::to_string(&c - cases);
        brenn::JobControl* self = nullptr;
        brenn::JobControl control([&](const brenn::JobProgress& p) {
            if (p.step.rfind(c.step, 0) == 0 && p.done == c.files_done)
                self->request_cancel();
        });
        self = &control;
        std::string kept;
        if (!c.old.empty())
            std::filesystem::create_directories(dir.file(out));
        for (const std::string& name : c.old) {
            dir.write(out + "/" + name, "old " + name + "\n");
            kept +=
                (kept.empty() ? "; old files kept unchanged: " : ", ") + dir.file(out + "/" + name);
        }
        brenn::mjn::BuildNetworkSummary s;
        const brenn::JobStatus status =
            brenn::mjn::run_build_network(params_in(dir, out), &s, &control);
        ASSERT_TRUE(status.was_cancelled()) << status.message();
        EXPECT_EQ(status.message(), "cancelled: nothing was written" + kept);
        EXPECT_TRUE(s.files_written.empty());
        if (c.old.empty()) {
            EXPECT_FALSE(std::filesystem::exists(dir.file(out)));
            continue;
        }
        EXPECT_EQ(files_in(dir.file(out)), c.old);
        for (const std::string& name : c.old)
            EXPECT_EQ(read_file(dir.file(out + "/" + name)), "old " + name + "\n");
    }
}

TEST(BuildNetworkJob, HaplogroupCallsNameEachTaxon) {
    using brenn::mjn::Taxon;
    const std::map<std::string, std::string> call_of = {
        {"A", "R1b1a1b"}, {"B", "R1b1a1b"}, {"C", "R1a1"}, {"D", "unassigned"}, {"E", "E1b1"}};
    const struct {
        std::vector<std::string> samples;
        std::string haplogroup;
    } cases[] = {
        {{"A", "B"}, "R1b1a1b"},                            // the call its men share
        {{"A", "X"}, "R1b1a1b"},                            // men the calls do not list pass
        {{"X", "Y"}, "-"},                                  // no man listed
        {{"D"}, "unassigned"},                              // a call like any other
        {{"C", "A", "E", "B"}, "R1b1a1b:2,E1b1:1,R1a1:1"},  // most men first, ties by name
    };
    for (const auto& c : cases) {
        Taxon t;
        t.samples = c.samples;
        EXPECT_EQ(brenn::mjn::taxon_haplogroup(t, call_of), c.haplogroup);
    }

    // Through the job: the haplotype table gets the column, the NEXUS the major haplogroups
    // as traits (without groups, the calls colour the men).
    TempDir dir;
    brenn::mjn::BuildNetworkParams p = params_in(dir, "net");
    dir.write("star.rdf", kRdf + ">S4;1;;;;;;;\nAAGGGG\n");
    p.picture_options.haplogroups_file =
        dir.write("y_haplogroups.txt",
                  "sample\thaplogroup\tshort_name\nS1\tR1b1a1b\tR-M269\nS2\tE1b1\tE-P2\n"
                  "S4\tR1a1\tR-M173\n");
    brenn::mjn::BuildNetworkSummary s;
    ASSERT_TRUE(brenn::mjn::run_build_network(p, &s).succeeded());
    EXPECT_EQ(s.uncalled_samples, 1U);  // S3
    EXPECT_EQ(read_file(dir.file("net/star_haplotypes.tsv")),
              "taxon\tfrequency\tsamples\thaplogroup\n"
              "H_1\t2\tS1,S4\tR1a1:1,R1b1a1b:1\n"
              "H_2\t1\tS2\tE1b1\n"
              "H_3\t1\tS3\t-\n");
    const std::string nexus = read_file(dir.file("net/star.nex"));
    EXPECT_NE(nexus.find("  Dimensions NTRAITS=2;\n  Format labels=yes missing=? separator=Comma;\n"
                         "  TraitLabels E R;\n  Matrix\nH_1 0,2\nH_2 1,0\nH_3 0,0\n"),
              std::string::npos)
        << nexus;
}

TEST(BuildNetworkJob, MethodsRecordHoldsTheSettingsTheSummaryAndTheStepTimes) {
    TempDir dir;
    brenn::mjn::BuildNetworkParams p = params_in(dir, "net");
    p.epsilon = 10;
    p.origin = {brenn::Shell::CommandLine, "brenn build-network --rdf star.rdf --epsilon 10"};
    brenn::mjn::BuildNetworkSummary s;
    ASSERT_TRUE(brenn::mjn::run_build_network(p, &s).succeeded());
    ASSERT_FALSE(s.files_written.empty());
    EXPECT_EQ(s.files_written.back(), dir.file("net/star_methods.txt"));
    const std::string record = read_file(dir.file("net/star_methods.txt"));
    for (const std::string& line :
         {std::string("Brenn BUILD NETWORK run\n"),
          std::string("Command: brenn build-network --rdf star.rdf --epsilon 10\n"),
          "  RDF file: " + dir.file("star.rdf") + "\n",
          std::string("  Epsilon (weighted units): 10\n"),
          std::string("  Most missing calls of a kept sample (share): 0.05\n"),
          std::string("  Missing calls filled: "), std::string("  Step times (wall): read "),
          std::string(", spanning networks "), std::string(", writers "),
          "Files written:\n  " + dir.file("net/star.fdi") + "\n"})
        EXPECT_NE(record.find(line), std::string::npos) << line << "\n" << record;
}

// What stops a build says what kind of fault it was and names the file to blame: the RDF file
// when it asks for too large a network or leaves no sample, an output that cannot be made or
// would overwrite an input.
TEST(BuildNetworkJob, FaultsNameTheFileAndTheirKind) {
    using Kind = brenn::JobStatus::Kind;
    const struct {
        const char* what;
        std::function<void(const TempDir&, brenn::mjn::BuildNetworkParams&)> set_up;
        Kind kind;
        std::string file;     // in the scratch folder
        std::string message;  // after "FILE: "; empty: not checked
    } cases[] = {
        {"too many taxa",
         [](const TempDir&, brenn::mjn::BuildNetworkParams& p) { p.limits.max_taxa = 2; },
         Kind::TooLarge, "star.rdf",
         "the network needs more than 2 taxa (3 reached), beyond what fits in memory; leave out "
         "samples or characters, or lower epsilon"},
        {"no sample left",
         [](const TempDir& dir, brenn::mjn::BuildNetworkParams& p) {
             dir.write("star.rdf", "  ;1.0\nc1;c2;\n10;10;\n>S1;1;;;;;;;\nNA\n>S2;1;;;;;;;\nGN\n");
             p.missing.max_missing_samples = 0.1;
             p.missing.max_missing_per_character = 1;
         },
         Kind::Inconsistent, "star.rdf",
         "every sample has more missing calls than --max-missing-samples allows; no sample is "
         "left"},
        {"the output folder is a file",
         [](const TempDir& dir, brenn::mjn::BuildNetworkParams&) { dir.write("net", ""); },
         Kind::CannotOpen, "net", ""},
        {"an output is a folder",
         [](const TempDir& dir, brenn::mjn::BuildNetworkParams&) {
             std::filesystem::create_directories(dir.file("net/star.sta"));
         },
         Kind::CannotOpen, "net/star.sta", "is a folder, not a file; choose another output name"},
        {"an output would overwrite the groups file",
         [](const TempDir& dir, brenn::mjn::BuildNetworkParams& p) {
             std::filesystem::create_directories(dir.file("net"));
             p.groups_path = dir.write("net/star.nex", "S1 A\n");
         },
         Kind::Inconsistent, "net/star.nex", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        brenn::mjn::BuildNetworkParams p = params_in(dir, "net");
        c.set_up(dir, p);
        const brenn::JobStatus status = brenn::mjn::run_build_network(p, nullptr);
        EXPECT_EQ(status.kind, c.kind) << status.message();
        EXPECT_EQ(status.file, dir.file(c.file));
        if (!c.message.empty()) {
            EXPECT_EQ(status.message(), dir.file(c.file) + ": " + c.message);
        }
    }
}

// A groups or calls file of another data set: a warning that leads the summary, none for a
// file that names at least half of the RDF's samples.
TEST(BuildNetworkJob, GroupsAndCallsOfOtherSamplesWarnFirst) {
    const struct {
        const char* groups;  // "" for none
        const char* calls;
        std::vector<std::string> warnings;
    } cases[] = {
        {"S1 A\nS2 B\n", "", {}},
        {"X1 A\nX2 B\n",
         "",
         {"the groups file <dir>/g.txt names none of the 3 samples of the RDF file "
          "<dir>/star.rdf: the picture's pies and the NEXUS traits leave them grey (is it the "
          "file of another data set?)"}},
        {"",
         "sample\thaplogroup\tshort_name\nS1\tR1b\tR-M269\nX\tE1b1\tE-P2\n",
         {"the haplogroup calls file <dir>/c.txt names only 1 of the 3 samples of the RDF file "
          "<dir>/star.rdf: their circles and haplotype rows get no haplogroup (is it the file of "
          "another data set?)"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        brenn::mjn::BuildNetworkParams p = params_in(dir, "net");
        if (*c.groups != '\0')
            p.groups_path = dir.write("g.txt", c.groups);
        if (*c.calls != '\0')
            p.picture_options.haplogroups_file = dir.write("c.txt", c.calls);
        brenn::mjn::BuildNetworkSummary s;
        ASSERT_TRUE(brenn::mjn::run_build_network(p, &s).succeeded());
        std::vector<std::string> want;
        for (std::string w : c.warnings) {
            for (std::size_t at; (at = w.find("<dir>")) != std::string::npos;)
                w.replace(at, 5, dir.path().string());
            want.push_back(w);
        }
        std::vector<std::string> got;
        for (const brenn::JobWarning& w : s.warnings)
            got.push_back(w.cause);
        EXPECT_EQ(got, want);
        const std::vector<std::string> lines = brenn::mjn::build_network_summary_lines(p, s);
        for (std::size_t k = 0; k < want.size(); ++k) {
            ASSERT_LT(k, lines.size());
            EXPECT_EQ(lines[k], "Warning: " + want[k]);
        }
    }
}

// Ten recurrent characters are named in full; more are cut to the first ten, with the file
// that counts them all.
TEST(BuildNetworkJob, TheSummaryNamesAtMostTenRecurrentCharacters) {
    brenn::mjn::BuildNetworkParams p;
    p.picture = false;
    brenn::mjn::BuildNetworkSummary s;
    s.outputs.sta = "/data/net/y.sta";
    for (int k = 1; k <= 10; ++k)
        s.recurrent.push_back("c" + std::to_string(k));
    const auto line_of = [&](const std::vector<std::string>& lines) {
        for (const std::string& l : lines)
            if (l.rfind("  recurrent", 0) == 0)
                return l;
        return std::string();
    };
    EXPECT_EQ(line_of(brenn::mjn::build_network_summary_lines(p, s)),
              "  recurrent: c1 c2 c3 c4 c5 c6 c7 c8 c9 c10");
    s.recurrent.push_back("c11");
    s.recurrent.push_back("c12");
    EXPECT_EQ(
        line_of(brenn::mjn::build_network_summary_lines(p, s)),
        "  recurrent (the first 10): c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 \u2026 (all 12 with their "
        "mutation counts in /data/net/y.sta)");
}
