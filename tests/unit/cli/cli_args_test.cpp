#include <gtest/gtest.h>

#include "cli_args.h"

using brenn::cli::parse_command_line;
using brenn::cli::parse_threshold;
using Kind = brenn::cli::ParsedCommand::Kind;

TEST(CliThreshold, AcceptsUnsignedDecimalsFromZeroToOne) {
    const struct {
        const char* text;
        double value;
    } accepted[] = {{"0", 0.0},       {"1", 1.0},   {"0.05", 0.05}, {".5", 0.5},
                    {"1e-05", 1e-05}, {"1.0", 1.0}, {"0.", 0.0},    {"5E-1", 0.5}};
    for (const auto& c : accepted) {
        double v = -1;
        EXPECT_TRUE(parse_threshold(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    for (const char* text : {"1.01", "-0.1", "+0.5", "abc", "", "nan", "inf", "0x0.1", "1e", ".",
                             "0.5 ", " 0.5", "2e0", "0,5"}) {
        double v = -1;
        EXPECT_FALSE(parse_threshold(text, v)) << text;
    }
}

TEST(CliPlink, DefaultsFollowTheWindow) {
    auto p =
        parse_command_line({"plink", "--isogg", "i.txt", "--ped", "d/x.ped", "--out", "o.rdf"});
    ASSERT_EQ(p.kind, Kind::Plink) << p.error;
    EXPECT_EQ(p.plink.genotypes.map_file_path, "d/x.map");
    EXPECT_EQ(p.plink.output_base, "o");
    EXPECT_EQ(p.plink.fasta_output_path, "o.fasta");
    EXPECT_DOUBLE_EQ(p.plink.missing_rate_threshold, 0.05);
    EXPECT_DOUBLE_EQ(p.plink.female_call_rate_threshold, 1.0);
    EXPECT_DOUBLE_EQ(p.plink.female_threshold, 0.9);
    EXPECT_FALSE(p.plink.infer_sex);
    EXPECT_FALSE(p.plink.annotation_enabled);
    EXPECT_EQ(p.plink.run_log_path, "Brenn.log");

    // The female threshold only counts with --infer-sex; the upper-case ending stays whole.
    p = parse_command_line({"plink", "--isogg", "i", "--ped", "X.PED", "--out", "out.RDF",
                            "--female-threshold", "0.3", "--female-call-rate=0.5"});
    ASSERT_EQ(p.kind, Kind::Plink) << p.error;
    EXPECT_EQ(p.plink.genotypes.map_file_path, "X.PED.map");
    EXPECT_EQ(p.plink.fasta_output_path, "out.RDF.fasta");
    EXPECT_DOUBLE_EQ(p.plink.female_threshold, 0.9);
    EXPECT_DOUBLE_EQ(p.plink.female_call_rate_threshold, 0.5);
    p = parse_command_line({"plink", "--isogg", "i", "--ped", "x.ped", "--out", "myrdf",
                            "--infer-sex", "--female-threshold", "0.3", "--annotation", "a.txt"});
    ASSERT_EQ(p.kind, Kind::Plink) << p.error;
    EXPECT_EQ(p.plink.output_base, "m");
    EXPECT_DOUBLE_EQ(p.plink.female_threshold, 0.3);
    EXPECT_TRUE(p.plink.annotation_enabled);
}

TEST(CliPlink, BinaryTrioByItsPrefix) {
    for (const char* command : {"plink", "haplogroups"}) {
        auto p = parse_command_line({command, "--isogg", "i", "--haplogroup-table", "t", "--bfile",
                                     "d/x.y", "--out", "o.rdf"});
        if (std::string(command) == "haplogroups")
            p = parse_command_line(
                {command, "--haplogroup-table", "t", "--bfile", "d/x.y", "--out", "o.txt"});
        ASSERT_NE(p.kind, Kind::UsageError) << p.error;
        EXPECT_EQ(p.plink.genotypes.format, brenn::GenotypeFormat::PlinkBinary);
        EXPECT_EQ(p.plink.genotypes.genotype_file_path, "d/x.y.bed");
        EXPECT_EQ(p.plink.genotypes.map_file_path, "d/x.y.bim");
        EXPECT_EQ(p.plink.genotypes.fam_file_path, "d/x.y.fam");
    }
}

TEST(CliPlink, VcfInputTakesASexFileAndNoMap) {
    auto p = parse_command_line(
        {"plink", "--isogg", "i", "--vcf", "d/x.vcf.gz", "--sex-file", "s.txt", "--out", "o.rdf"});
    ASSERT_EQ(p.kind, Kind::Plink) << p.error;
    EXPECT_EQ(p.plink.genotypes.format, brenn::GenotypeFormat::Vcf);
    EXPECT_EQ(p.plink.genotypes.genotype_file_path, "d/x.vcf.gz");
    EXPECT_EQ(p.plink.genotypes.sex_file_path, "s.txt");
    EXPECT_EQ(p.plink.genotypes.map_file_path, "");
    p = parse_command_line(
        {"haplogroups", "--haplogroup-table", "t", "--vcf", "x.bcf", "--out", "calls.txt"});
    ASSERT_EQ(p.kind, Kind::Haplogroups) << p.error;
    EXPECT_EQ(p.plink.genotypes.format, brenn::GenotypeFormat::Vcf);
}

TEST(CliUsage, ErrorsNameTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* names;
    } cases[] = {
        {{"plink", "--isogg", "i", "--ped", "p.ped", "--out", "o.rdf", "--missing-rate", "1.01"},
         "--missing-rate"},
        {{"plink", "--isogg", "i", "--ped", "p.ped", "--out", "o.rdf", "--female-call-rate", "x"},
         "--female-call-rate"},
        {{"plink", "--ped", "p.ped", "--out", "o.rdf"}, "--isogg"},
        {{"plink", "--isogg", "i", "--ped", "p.ped", "--out"}, "--out"},
        {{"plink", "--isogg", "i", "--ped", "p.ped", "--out", "o", "--bogus"}, "--bogus"},
        // Exactly one input form, and only its own options.
        {{"plink", "--isogg", "i", "--out", "o.rdf"}, "exactly one of --ped, --bfile and --vcf"},
        {{"plink", "--isogg", "i", "--ped", "p.ped", "--bfile", "x", "--out", "o.rdf"},
         "exactly one of --ped, --bfile and --vcf"},
        {{"plink", "--isogg", "i", "--bfile", "x", "--map", "m", "--out", "o.rdf"},
         "--map does not go with --bfile"},
        {{"haplogroups", "--haplogroup-table", "t", "--out", "o"}, "exactly one of"},
        {{"plink", "--isogg", "i", "--ped", "p.ped", "--vcf", "v.vcf", "--out", "o"},
         "exactly one of"},
        {{"plink", "--isogg", "i", "--vcf", "v.vcf", "--map", "m", "--out", "o"},
         "--map does not go with --vcf"},
        {{"plink", "--isogg", "i", "--ped", "p.ped", "--sex-file", "s", "--out", "o"},
         "--sex-file does not go with --ped"},
        {{"network", "--isogg", "i", "--out-dir", "d", "--fdi", "f", "--filter", "--sta", "s",
          "--rdf", "r"},
         "--fdi"},
        {{"network", "--isogg", "i", "--out-dir", "d", "--filter", "--sta", "s"}, "--rdf"},
        {{"network", "--isogg", "i", "--out-dir", "d"}, "--fdi"},
        {{"frobnicate"}, "frobnicate"},
    };
    for (const auto& c : cases) {
        auto p = parse_command_line(c.args);
        EXPECT_EQ(p.kind, Kind::UsageError) << c.names;
        EXPECT_NE(p.error.find(c.names), std::string::npos) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

TEST(CliNetwork, ModesNameTheirOutputs) {
    auto p = parse_command_line({"network", "--isogg", "i", "--out-dir", "out", "--fdi", "n.fdi"});
    ASSERT_EQ(p.kind, Kind::Network) << p.error;
    EXPECT_FALSE(p.network.filter_recurrent_mutation);
    EXPECT_EQ(p.network.report_file_path, "out/brenn_No_Filter_Report.txt");
    EXPECT_EQ(p.network.link_file_path, "out/brenn_No_Filter_Link.xml");
    p = parse_command_line({"network", "--isogg", "i", "--out-dir", "out/", "--filter", "--sta",
                            "s.sta", "--rdf", "r.rdf"});
    ASSERT_EQ(p.kind, Kind::Network) << p.error;
    EXPECT_TRUE(p.network.filter_recurrent_mutation);
    EXPECT_TRUE(p.network.generate_new_rdf);
    EXPECT_EQ(p.network.report_file_path, "out/brenn_Filter_Report.txt");
    EXPECT_EQ(p.network.sta_file_path, "s.sta");
}
