#include <gtest/gtest.h>

#include "network/network_job.h"
#include "workbook_rows.h"

TEST(NetworkJob, AnnotationModeWithNoSnpOnAnyLink) {
    TempDir dir;
    brenn::NetworkParams p;
    p.run_log_path = dir.write("Brenn.log", "rs1;rs2;\nrs1;rs2\n500;600");
    p.ISOGG_file_path = dir.write("isogg.txt", "M9;500;K\n");
    p.FDI_file_path = dir.write("d.fdi", "LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;zz\n");
    p.Report_file_path = dir.file("report.txt");
    p.Link_file_path = dir.file("link.xml");
    brenn::NetworkSummary s;
    ASSERT_TRUE(brenn::run_network_job(p, &s).succeeded());
    EXPECT_EQ(read_file(p.Report_file_path),
              "##### Unclassified Y-SNPs #####\nNumber: 0\nSNP\tPosition\n\n\n"
              "##### Classified Y-SNPs #####\nNumber: 0\n"
              "SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup\n");
    const std::string workbook = read_file(p.Link_file_path);
    EXPECT_EQ(brenn::test::workbook_rows(workbook).size(), 1u);
    EXPECT_NE(workbook.find("</Workbook>\n"), std::string::npos);
    EXPECT_EQ(s.links, 0u);
    EXPECT_EQ(s.run_log_snps, 2u);
}

TEST(NetworkJob, FilterModeWithoutRdfWritesTheReportOnly) {
    TempDir dir;
    brenn::NetworkParams p;
    p.FilterRecurrentMutation = true;
    p.GenerateNewRDF = true;
    p.run_log_path = dir.write("Brenn.log", "rs1;\nrs1\n500");
    p.ISOGG_file_path = dir.write("isogg.txt", "M9;500;K\n");
    p.STA_file_path = dir.write("s.sta", "Maximum number of mutations at character\nrs1 : 2\n");
    p.Report_file_path = dir.file("brenn_Filter_Report.txt");
    brenn::NetworkSummary s;
    ASSERT_TRUE(brenn::run_network_job(p, &s).succeeded());
    EXPECT_EQ(s.recurrent_mutations, 1u);
    EXPECT_EQ(s.files_written, std::vector<std::string>{p.Report_file_path});
    EXPECT_FALSE(std::filesystem::exists(dir.file("brenn_Filter_New_RDF.rdf")));
}
