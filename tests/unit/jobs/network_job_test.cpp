#include <gtest/gtest.h>

#include "jobs/network_job.h"
#include "support/workbook_rows.h"

TEST(NetworkJob, AnnotationModeWithNoSnpOnAnyLink) {
    TempDir dir;
    brenn::NetworkParams p;
    p.run_log_path = dir.write("Brenn.log", "rs1;rs2;\nrs1;rs2\n500;600");
    p.isogg_file_path = dir.write("isogg.txt", "M9;500;K\n");
    p.fdi_file_path = dir.write("d.fdi", "LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;zz\n");
    p.report_file_path = dir.file("report.txt");
    p.link_file_path = dir.file("link.xml");
    brenn::NetworkSummary s;
    ASSERT_TRUE(brenn::run_network_job(p, &s).succeeded());
    EXPECT_EQ(read_file(p.report_file_path),
              "##### Unclassified Y-SNPs #####\nNumber: 0\nSNP\tPosition\n\n\n"
              "##### Classified Y-SNPs #####\nNumber: 0\n"
              "SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup\n");
    const std::string workbook = read_file(p.link_file_path);
    EXPECT_EQ(brenn::test::workbook_rows(workbook).size(), 1u);
    EXPECT_NE(workbook.find("</Workbook>\n"), std::string::npos);
    EXPECT_EQ(s.links, 0u);
    EXPECT_EQ(s.run_log_snps, 2u);
}

TEST(NetworkJob, FilterModeWithoutRdfWritesTheReportOnly) {
    TempDir dir;
    brenn::NetworkParams p;
    p.filter_recurrent_mutation = true;
    p.generate_new_rdf = true;
    p.run_log_path = dir.write("Brenn.log", "rs1;\nrs1\n500");
    p.isogg_file_path = dir.write("isogg.txt", "M9;500;K\n");
    p.sta_file_path = dir.write("s.sta", "Maximum number of mutations at character\nrs1 : 2\n");
    p.report_file_path = dir.file("brenn_Filter_Report.txt");
    brenn::NetworkSummary s;
    ASSERT_TRUE(brenn::run_network_job(p, &s).succeeded());
    EXPECT_EQ(s.recurrent_mutations, 1u);
    EXPECT_EQ(s.files_written, (std::vector<std::string>{p.report_file_path,
                                                         dir.file("brenn_network_methods.txt")}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("brenn_Filter_New_RDF.rdf")));
}

// Filter mode with an STA file of this run log but an RDF file of another data set: the run
// finds the recurrent mutations, keeps every column of the foreign RDF, and says why; with
// the RDF the STA was made from it drops the column without a word.
TEST(NetworkJob, FilterModeWarnsWhenTheStaNamesAreNoColumnsOfTheRdf) {
    for (const bool foreign : {false, true}) {
        TempDir dir;
        brenn::NetworkParams p;
        p.filter_recurrent_mutation = true;
        p.generate_new_rdf = true;
        p.run_log_path = dir.write("Brenn.log", "rs1;rs2;\nrs1;rs2\n500;600");
        p.isogg_file_path = dir.write("isogg.txt", "M9;500;K\n");
        p.sta_file_path =
            dir.write("s.sta", "Maximum number of mutations at character\nrs1 : 2\nrs2 : 1\n");
        p.rdf_file_path =
            dir.write("in.rdf", std::string("  ;1.0\n") + (foreign ? "kx1;kx2;" : "rs1;rs2;") +
                                    "\n10;10;\n>S1;1;;;;;;;\nAC\n");
        p.report_file_path = dir.file("brenn_Filter_Report.txt");
        brenn::NetworkSummary s;
        ASSERT_TRUE(brenn::run_network_job(p, &s).succeeded());
        EXPECT_EQ(s.recurrent_mutations, 1u);
        std::vector<brenn::JobWarning::Check> checks;
        for (const brenn::JobWarning& w : s.warnings)
            checks.push_back(w.check);
        EXPECT_EQ(checks,
                  foreign
                      ? std::vector<brenn::JobWarning::Check>{brenn::JobWarning::Check::StaRdfNames}
                      : std::vector<brenn::JobWarning::Check>{});
        EXPECT_EQ(read_file(dir.file("brenn_Filter_New_RDF.rdf")),
                  foreign ? "  ;1.0\nkx1;kx2;\n10;10;\n>S1;1;;;;;;;\nAC\n"
                          : "  ;1.0\nrs2;\n10;\n>S1;1;;;;;;;\nC\n");
    }
}

// A cancel request is honoured at the next step boundary, and the run then leaves every old
// file as it was and no new one, also once the workbook is complete (before the report step).
// A request during the last step comes too late to stop anything.
TEST(NetworkJob, CancelStopsAtTheNextStepAndLeavesTheOldFiles) {
    struct Row {
        int cancel_in_step;
        bool succeeded;
    };
    const Row rows[] = {{1, false}, {2, false}, {3, false}, {4, true}};
    for (const Row& row : rows) {
        TempDir dir;
        brenn::NetworkParams p;
        p.run_log_path = dir.write("Brenn.log", "rs1;rs2;\nrs1;rs2\n500;600");
        p.isogg_file_path = dir.write("isogg.txt", "M9;500;K\n");
        p.fdi_file_path = dir.write("d.fdi", "LINK_TAXON1;A;x;LINK_TAXON2;B;MUTATION1_NAME;rs1\n");
        p.report_file_path = dir.file("brenn_No_Filter_Report.txt");
        p.link_file_path = dir.write("brenn_No_Filter_Link.xml", "an old workbook\n");
        std::vector<std::string> steps;
        brenn::JobControl* self = nullptr;
        brenn::JobControl control([&](const brenn::JobProgress& progress) {
            if (progress.done == 0 && progress.total == 0)
                steps.push_back(progress.step);
            if (progress.step_number == row.cancel_in_step)
                self->request_cancel();
        });
        self = &control;
        const brenn::JobStatus status = brenn::run_network_job(p, nullptr, &control);
        const std::string at = "cancel in step " + std::to_string(row.cancel_in_step);
        EXPECT_EQ(status.succeeded(), row.succeeded) << at;
        EXPECT_EQ(status.was_cancelled(), !row.succeeded) << at;
        EXPECT_EQ(read_file(p.link_file_path) == "an old workbook\n", !row.succeeded) << at;
        EXPECT_EQ(std::filesystem::exists(p.report_file_path), row.succeeded) << at;
        EXPECT_EQ(std::filesystem::exists(dir.file("brenn_network_methods.txt")), row.succeeded)
            << at;
        if (!row.succeeded) {
            EXPECT_EQ(status.reason,
                      "nothing was written; old files kept unchanged: " + p.link_file_path);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  row.succeeded ? 6 : 4)  // the inputs and the workbook; report, methods
            << at;
        EXPECT_EQ(steps.size(), static_cast<std::size_t>(row.succeeded ? 4 : row.cancel_in_step))
            << at;
    }
}

// Outputs that cannot be made are told apart from outputs that would overwrite an input; each
// fault names the output.
TEST(NetworkJob, OutputFaultsNameTheFileAndTheirKind) {
    using Kind = brenn::JobStatus::Kind;
    const struct {
        const char* what;
        const char* report;  // in the scratch folder
        const char* link;
        Kind kind;
        const char* file;
    } cases[] = {
        {"the workbook's folder is missing", "report.txt", "none/link.xml", Kind::CannotOpen,
         "none/link.xml"},
        {"the report's folder is missing", "none/report.txt", "link.xml", Kind::CannotOpen,
         "none/report.txt"},
        {"the report would overwrite the ISOGG table", "isogg.txt", "link.xml", Kind::Inconsistent,
         "isogg.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        brenn::NetworkParams p;
        p.run_log_path = dir.write("Brenn.log", "rs1;rs2;\nrs1;rs2\n500;600");
        p.isogg_file_path = dir.write("isogg.txt", "M9;500;K\n");
        p.fdi_file_path = dir.write("d.fdi", "LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;zz\n");
        p.report_file_path = dir.file(c.report);
        p.link_file_path = dir.file(c.link);
        const brenn::JobStatus status = brenn::run_network_job(p, nullptr);
        EXPECT_EQ(status.kind, c.kind) << status.message();
        EXPECT_EQ(status.file, dir.file(c.file));
    }
}

// An STA or FDI file of another data set: the warning names the run log it belongs to when the
// shell knows that one, and the summary says which run log was read. A known run log that is
// gone, or that the file does not fit either, is passed over.
TEST(NetworkJob, ForeignNamesWarningNamesTheRunLogTheFileFits) {
    struct Row {
        const char* what;
        bool filter;
        bool know_fitting;
        const char* expected_tail;  // the end of the warning
    };
    const Row rows[] = {
        {"STA, the fitting run log known", true, true,
         "; it fits the run log <dir>/other/Brenn.log, which the run should read instead"},
        {"FDI, the fitting run log known", false, true,
         "; it fits the run log <dir>/other/Brenn.log, which the run should read instead"},
        {"STA, none known fits", true, false, "replaced the run log)"},
        {"FDI, none known fits", false, false, "replaced the run log)"},
    };
    for (const Row& row : rows) {
        TempDir dir;
        std::filesystem::create_directories(dir.file("other"));
        std::filesystem::create_directories(dir.file("third"));
        brenn::NetworkParams p;
        p.filter_recurrent_mutation = row.filter;
        p.run_log_path = dir.write("Brenn.log", "rs1;rs2;\nrs1;rs2\n500;600");
        const std::string fitting = dir.write("other/Brenn.log", "xa;xb;\nxa;xb\n700;800");
        const std::string unfitting = dir.write("third/Brenn.log", "q1;\nq1\n900");
        p.known_run_logs = {dir.file("gone/Brenn.log"), p.run_log_path, unfitting};
        if (row.know_fitting)
            p.known_run_logs.push_back(fitting);
        p.isogg_file_path = dir.write("isogg.txt", "M9;500;K\n");
        if (row.filter) {
            p.sta_file_path =
                dir.write("s.sta", "Maximum number of mutations at character\nxa : 2\nxb : 1\n");
            p.report_file_path = dir.file("brenn_Filter_Report.txt");
        } else {
            p.fdi_file_path = dir.write("d.fdi",
                                        "LINK_TAXON1;A;x;LINK_TAXON2;B;MUTATION1_NAME;xa;"
                                        "MUTATION2_NAME;xb\n");
            p.report_file_path = dir.file("report.txt");
            p.link_file_path = dir.file("link.xml");
        }
        brenn::NetworkSummary s;
        ASSERT_TRUE(brenn::run_network_job(p, &s).succeeded()) << row.what;
        EXPECT_EQ(s.run_log_path, p.run_log_path) << row.what;
        ASSERT_EQ(s.warnings.size(), 1u) << row.what;
        std::string tail = row.expected_tail;
        if (const auto at = tail.find("<dir>"); at != std::string::npos)
            tail.replace(at, 5, dir.path().string());
        const std::string& cause = s.warnings[0].cause;
        EXPECT_TRUE(cause.ends_with(tail)) << row.what << ": " << cause;
    }
}
