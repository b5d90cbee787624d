#include <gtest/gtest.h>

#include "network/network_checks.h"

namespace {

struct ForeignCase {
    const char* what;
    brenn::NetworkFile file;
    std::size_t named, found;
    const char* warning;  // nullptr: none
};

TEST(NetworkChecks, NamesOfAnotherRunWarn) {
    using brenn::NetworkFile;
    const ForeignCase cases[] = {
        {"all known", NetworkFile::Fdi, 40, 40, nullptr},
        {"half known is this run", NetworkFile::Sta, 10, 5, nullptr},
        {"fewer than half", NetworkFile::Sta, 10, 4,
         "only 4 of 10 STA character names are in the run log Brenn.log: the STA file belongs "
         "to another run (or a later PLINK run replaced the run log)"},
        {"none known", NetworkFile::Fdi, 3, 0,
         "none of the 3 FDI mutation names are in the run log Brenn.log: the FDI file belongs "
         "to another run (or a later PLINK run replaced the run log)"},
        {"no names at all", NetworkFile::Fdi, 0, 0,
         "the FDI file d.fdi names no mutation on a link: the workbook and the report stay "
         "empty"},
    };
    for (const ForeignCase& c : cases) {
        const std::string path = c.file == NetworkFile::Sta ? "s.sta" : "d.fdi";
        auto w = brenn::foreign_names_warning(c.file, path, {c.named, c.found}, "Brenn.log");
        if (c.warning == nullptr) {
            EXPECT_FALSE(w) << c.what;
            continue;
        }
        ASSERT_TRUE(w) << c.what;
        EXPECT_EQ(w->cause, c.warning) << c.what;
        EXPECT_EQ(w->fix, brenn::JobWarning::Fix::None) << c.what;
        EXPECT_EQ(w->check, c.file == NetworkFile::Sta ? brenn::JobWarning::Check::StaNames
                                                       : brenn::JobWarning::Check::FdiNames);
    }
}

TEST(NetworkChecks, AdviceInTheWordsOfEachShell) {
    const brenn::JobWarning w{brenn::JobWarning::Check::SexCodes, "3 of 3 samples have no sex code",
                              brenn::JobWarning::Fix::InferSex};
    EXPECT_EQ(brenn::warning_text(w, brenn::Shell::CommandLine),
              "3 of 3 samples have no sex code: use --infer-sex");
    EXPECT_EQ(brenn::warning_text(w, brenn::Shell::Window),
              "3 of 3 samples have no sex code: check 'Analyze Samples Without Gender "
              "Annotation'");
}

}  // namespace

namespace {

// STA names against the columns of the RDF file filter mode copies: names padded as the
// network program pads them count; fewer than half found means two runs.
TEST(NetworkChecks, StaNamesThatAreNoColumnsOfTheRdfWarn) {
    const std::vector<std::string> rdf = {"rs1", "rs2", "rs3"};
    const struct {
        std::vector<std::string> sta;
        const char* warning;  // nullptr: none
    } cases[] = {
        {{"rs1   ", "rs2", "rs3"}, nullptr},
        {{"rs1", "x1"}, nullptr},
        {{"rs1", "x1", "x2"},
         "only 1 of 3 STA character names of s.sta are columns of the RDF file r.rdf: the two "
         "files belong to different runs, and the new RDF keeps the columns the STA file calls "
         "recurrent"},
        {{"x1", "x2"},
         "none of the 2 STA character names of s.sta are columns of the RDF file r.rdf: the two "
         "files belong to different runs, and the new RDF keeps the columns the STA file calls "
         "recurrent"},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        const auto w = brenn::sta_rdf_mismatch_warning(c.sta, rdf, "s.sta", "r.rdf");
        if (c.warning == nullptr) {
            EXPECT_FALSE(w.has_value()) << w->cause;
        } else {
            ASSERT_TRUE(w.has_value()) << c.warning;
            EXPECT_EQ(w->cause, c.warning);
        }
    }
}

// A run log of an older PLINK run: the clashes, the largest first, and what each mode does.
TEST(NetworkChecks, ARunLogWithClashingShortNamesWarns) {
    brenn::RunLog log;
    log.short_names = {".", "a", ".", "b", "b", "."};
    log.clashing_short_names = {{".", 3}, {"b", 2}};
    EXPECT_EQ(log.clash_size(0), 3u);
    EXPECT_EQ(log.clash_size(1), 0u);
    EXPECT_EQ(log.clash_size(3), 2u);
    const auto annotate = brenn::clashing_run_log_warning(log, "Brenn.log", false);
    ASSERT_TRUE(annotate.has_value());
    EXPECT_EQ(annotate->cause,
              "the run log Brenn.log holds 5 SNPs whose short names clash (e.g. '.' \u00d73, 'b' "
              "\u00d72), as an older PLINK run wrote them: the network cannot tell those SNPs "
              "apart, and the workbook marks each of their mutations as ambiguous instead of "
              "giving it one SNP's annotation (run the PLINK job again: it now names them "
              "uniquely)");
    const auto filter = brenn::clashing_run_log_warning(log, "Brenn.log", true);
    ASSERT_TRUE(filter.has_value());
    EXPECT_NE(filter->cause.find("the report and the new RDF treat each such name as one SNP"),
              std::string::npos);
    log.clashing_short_names.clear();
    EXPECT_FALSE(brenn::clashing_run_log_warning(log, "Brenn.log", false).has_value());
}

}  // namespace
