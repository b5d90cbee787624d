#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "formats/run_log.h"
#include "network/recurrent_filter.h"
#include "support/temp_dir.h"

TEST(NetworkRecurrentFilter, DropsTheRecurrentColumnsFromHeaderAndHaplotypes) {
    TempDir dir;
    brenn::RunLog log;
    ASSERT_TRUE(brenn::read_run_log(dir.write("Brenn.log",
                                              "SNPNAME1;SNPNAME1;M9;rs4;\n"
                                              "AB-SNPNAME1;CD-SNPNAME1;M9;rs4\n"
                                              "1;2;3;4"),
                                    log)
                    .succeeded());
    const struct {
        const char* what;
        std::unordered_set<std::string> recurrent;
        std::string rdf, new_rdf;
    } cases[] = {
        {"two SNPs share the recurrent short name: both columns go, in header and haplotypes",
         {"SNPNAME1"},
         "  ;1.0\nSNPNAME1;SNPNAME1;M9;rs4;\n10;10;10;10;\n>S1;1;;;;;;;\nACGT\n",
         "  ;1.0\nM9;rs4;\n10;10;\n>S1;1;;;;;;;\nGT\n"},
        {"a header name the run log does not hold is kept as it stands; short lines keep "
         "their characters; blanks go",
         {"M9"},
         "  ;1.0\nOTHER;M9;rs4;\n10;10;10;\n>S1;1;;;;;;;\nA\n>S2;1;;;;;;;\nA C G\n\n",
         "  ;1.0\nOTHER;rs4;\n10;10;\n>S1;1;;;;;;;\nA\n>S2;1;;;;;;;\nACG\n\n"},
        {"an RDF with no sample", {"rs4"}, "  ;1.0\nM9;rs4;\n10;10;\n", "  ;1.0\nM9;\n10;\n"},
    };
    for (const auto& c : cases) {
        const std::string rdf = dir.write("in.rdf", c.rdf);
        ASSERT_TRUE(
            brenn::write_filtered_rdf(rdf, dir.file("new.rdf"), log, c.recurrent).succeeded());
        EXPECT_EQ(read_file(dir.file("new.rdf")), c.new_rdf) << c.what;
    }
}

TEST(NetworkRecurrentFilter, FastaIsReadBackFromTheNewRdf) {
    TempDir dir;
    const std::string rdf = dir.write(
        "new.rdf", "  ;1.0\nM9;\n10;\n>S1;1;;;;;;;\nC\n>S;1;;;;;;;x;1;;;;;;;\nT\n>S3\nG\n");
    ASSERT_TRUE(brenn::write_fasta_from_rdf(rdf, dir.file("new.fasta")).succeeded());
    EXPECT_EQ(read_file(dir.file("new.fasta")), ">S1\nC\n>S;1;;;;;;;x\nT\n>S3\nG\n");
}

TEST(NetworkRecurrentFilter, FaultsSayWhichFileAndWhatKind) {
    using Kind = brenn::JobStatus::Kind;
    TempDir dir;
    brenn::RunLog log;
    ASSERT_TRUE(brenn::read_run_log(dir.write("Brenn.log", "M9;\nM9\n1"), log).succeeded());
    const std::string rdf = dir.write("in.rdf", "  ;1.0\nM9;\n10;\n>S1;1;;;;;;;\nC\n");
    const std::string nowhere = dir.file("none/out");
    const struct {
        const char* what;
        std::function<brenn::JobStatus()> run;
        Kind kind;
        std::string file;
    } cases[] = {
        {"no RDF file",
         [&] {
             return brenn::write_filtered_rdf(dir.file("none.rdf"), dir.file("a.rdf"), log, {});
         },
         Kind::CannotOpen, dir.file("none.rdf")},
        {"no folder for the new RDF file",
         [&] { return brenn::write_filtered_rdf(rdf, nowhere, log, {}); }, Kind::CannotOpen,
         nowhere},
        {"no new RDF file to read back",
         [&] { return brenn::write_fasta_from_rdf(dir.file("none.rdf"), dir.file("a.fasta")); },
         Kind::CannotOpen, dir.file("none.rdf")},
        {"no folder for the FASTA file", [&] { return brenn::write_fasta_from_rdf(rdf, nowhere); },
         Kind::CannotOpen, nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const brenn::JobStatus status = c.run();
        EXPECT_EQ(status.kind, c.kind) << status.message();
        EXPECT_EQ(status.file, c.file);
    }
}
