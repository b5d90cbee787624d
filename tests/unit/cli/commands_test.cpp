#include <gtest/gtest.h>

#include "build_network_command.h"
#include "haplogroups_command.h"
#include "network_command.h"
#include "option_reader.h"
#include "plink_command.h"
#include "stats_command.h"
#include "top_level.h"

using brenn::cli::parse_haplogroups;
using brenn::cli::parse_network;
using brenn::cli::parse_plink;
using brenn::cli::parse_threshold;
using Kind = brenn::cli::Parsed<brenn::PlinkParams>::Kind;
using NetworkKind = brenn::cli::Parsed<brenn::cli::NetworkRequest>::Kind;

namespace {

// The usage error the command named by args[0] gives; "" when there is none.
std::string usage_error_of(const std::vector<std::string>& args) {
    using namespace brenn::cli;
    const std::string& name = args[0];
    if (name == "plink")
        return parse_plink(args).error;
    if (name == "haplogroups")
        return parse_haplogroups(args).error;
    if (name == "network")
        return parse_network(args).error;
    if (name == "build-network")
        return parse_build_network(args).error;
    if (name == "stats")
        return parse_stats(args).error;
    return read_top_level(args, {}).error;
}

}  // namespace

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
    auto p = parse_plink({"plink", "--isogg", "i.txt", "--ped", "d/x.ped", "--out", "o.rdf"});
    ASSERT_EQ(p.kind, Kind::Run) << p.error;
    EXPECT_EQ(p.request.genotypes.map_file_path, "d/x.map");
    EXPECT_EQ(p.request.output_base, "o");
    EXPECT_EQ(p.request.fasta_output_path, "o.fasta");
    EXPECT_DOUBLE_EQ(p.request.missing_rate_threshold, 0.05);
    EXPECT_DOUBLE_EQ(p.request.female_call_rate_threshold, 1.0);
    EXPECT_DOUBLE_EQ(p.request.female_threshold, 0.9);
    EXPECT_FALSE(p.request.infer_sex);
    EXPECT_FALSE(p.request.annotation_enabled);
    EXPECT_EQ(p.request.run_log_path, "Brenn.log");

    // The female threshold only counts with --infer-sex; the upper-case ending stays whole.
    p = parse_plink({"plink", "--isogg", "i", "--ped", "X.PED", "--out", "out.RDF",
                     "--female-threshold", "0.3", "--female-call-rate=0.5"});
    ASSERT_EQ(p.kind, Kind::Run) << p.error;
    EXPECT_EQ(p.request.genotypes.map_file_path, "X.PED.map");
    EXPECT_EQ(p.request.fasta_output_path, "out.RDF.fasta");
    EXPECT_DOUBLE_EQ(p.request.female_threshold, 0.9);
    EXPECT_DOUBLE_EQ(p.request.female_call_rate_threshold, 0.5);
    p = parse_plink({"plink", "--isogg", "i", "--ped", "x.ped", "--out", "myrdf", "--infer-sex",
                     "--female-threshold", "0.3", "--annotation", "a.txt"});
    ASSERT_EQ(p.kind, Kind::Run) << p.error;
    EXPECT_EQ(p.request.output_base, "m");
    EXPECT_DOUBLE_EQ(p.request.female_threshold, 0.3);
    EXPECT_TRUE(p.request.annotation_enabled);
}

TEST(CliPlink, BinaryTrioByItsPrefix) {
    const brenn::cli::Parsed<brenn::PlinkParams> parsed[] = {
        parse_plink({"plink", "--isogg", "i", "--haplogroup-table", "t", "--bfile", "d/x.y",
                     "--out", "o.rdf"}),
        parse_haplogroups(
            {"haplogroups", "--haplogroup-table", "t", "--bfile", "d/x.y", "--out", "o.txt"}),
    };
    for (const auto& p : parsed) {
        ASSERT_EQ(p.kind, Kind::Run) << p.error;
        EXPECT_EQ(p.request.genotypes.format, brenn::GenotypeFormat::PlinkBinary);
        EXPECT_EQ(p.request.genotypes.genotype_file_path, "d/x.y.bed");
        EXPECT_EQ(p.request.genotypes.map_file_path, "d/x.y.bim");
        EXPECT_EQ(p.request.genotypes.fam_file_path, "d/x.y.fam");
    }
}

TEST(CliPlink, VcfInputTakesASexFileAndNoMap) {
    auto p = parse_plink(
        {"plink", "--isogg", "i", "--vcf", "d/x.vcf.gz", "--sex-file", "s.txt", "--out", "o.rdf"});
    ASSERT_EQ(p.kind, Kind::Run) << p.error;
    EXPECT_EQ(p.request.genotypes.format, brenn::GenotypeFormat::Vcf);
    EXPECT_EQ(p.request.genotypes.genotype_file_path, "d/x.vcf.gz");
    EXPECT_EQ(p.request.genotypes.sex_file_path, "s.txt");
    EXPECT_EQ(p.request.genotypes.map_file_path, "");
    p = parse_haplogroups(
        {"haplogroups", "--haplogroup-table", "t", "--vcf", "x.bcf", "--out", "calls.txt"});
    ASSERT_EQ(p.kind, Kind::Run) << p.error;
    EXPECT_EQ(p.request.genotypes.format, brenn::GenotypeFormat::Vcf);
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
        {{"build-network", "--out-dir", "d"}, "--rdf is required"},
        {{"build-network", "--rdf", "r", "--out-dir", "d", "--epsilon", "-1"}, "--epsilon"},
        {{"build-network", "--rdf", "r", "--out-dir", "d", "--max-missing-samples", "2"},
         "--max-missing-samples"},
        {{"build-network", "--rdf", "r", "--out-dir", "d", "--run-log", "x"}, "give both"},
        {{"build-network", "--rdf", "r", "--out-dir", "d", "--color-by", "haplogroup"},
         "needs --haplogroups"},
        {{"build-network", "--rdf", "r", "--out-dir", "d", "--no-picture=1"}, "takes no value"},
        {{"stats", "--rdf", "r", "--out-dir", "d"}, "--groups is required"},
        {{"stats", "--rdf", "r", "--groups", "g", "--out-dir", "d", "--permutations", "0"},
         "--permutations"},
        {{"stats", "--rdf", "r", "--groups", "g", "--out-dir", "d", "--seed", "-3"}, "--seed"},
        {{"stats", "--rdf", "r", "--groups", "g", "--out-dir", "d", "--haplogroups", "h", "--level",
          "R1"},
         "--level: expected major or a depth"},
        {{"stats", "--rdf", "r", "--groups", "g", "--out-dir", "d", "--level", "2"},
         "give --haplogroups"},
    };
    for (const auto& c : cases) {
        const std::string error = usage_error_of(c.args);
        EXPECT_NE(error.find(c.names), std::string::npos) << c.names << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CliNetwork, ModesNameTheirOutputs) {
    auto p = parse_network({"network", "--isogg", "i", "--out-dir", "out", "--fdi", "n.fdi"});
    ASSERT_EQ(p.kind, NetworkKind::Run) << p.error;
    EXPECT_FALSE(p.request.job.filter_recurrent_mutation);
    EXPECT_EQ(p.request.job.report_file_path, "out/brenn_No_Filter_Report.txt");
    EXPECT_EQ(p.request.job.link_file_path, "out/brenn_No_Filter_Link.xml");
    p = parse_network({"network", "--isogg", "i", "--out-dir", "out/", "--filter", "--sta", "s.sta",
                       "--rdf", "r.rdf"});
    ASSERT_EQ(p.kind, NetworkKind::Run) << p.error;
    EXPECT_TRUE(p.request.job.filter_recurrent_mutation);
    EXPECT_TRUE(p.request.job.generate_new_rdf);
    EXPECT_EQ(p.request.job.report_file_path, "out/brenn_Filter_Report.txt");
    EXPECT_EQ(p.request.job.sta_file_path, "s.sta");
}

TEST(CliBuildNetwork, OptionsReachTheBuild) {
    using brenn::cli::parse_build_network;
    using BuildKind = brenn::cli::Parsed<brenn::mjn::BuildNetworkParams>::Kind;
    auto p = parse_build_network({"build-network", "--rdf", "r.rdf", "--out-dir", "d"});
    ASSERT_EQ(p.kind, BuildKind::Run) << p.error;
    EXPECT_EQ(p.request.epsilon, 0);
    EXPECT_DOUBLE_EQ(p.request.missing.max_missing_samples, 0.05);
    EXPECT_TRUE(p.request.picture);
    p = parse_build_network({"build-network", "--rdf", "r.rdf", "--out-dir", "d", "--epsilon=12",
                             "--max-missing-per-character", "0.2", "--haplogroups", "h.txt",
                             "--color-by", "haplogroup", "--no-picture"});
    ASSERT_EQ(p.kind, BuildKind::Run) << p.error;
    EXPECT_EQ(p.request.epsilon, 12);
    EXPECT_DOUBLE_EQ(p.request.missing.max_missing_per_character, 0.2);
    EXPECT_FALSE(p.request.picture);
    EXPECT_EQ(p.request.picture_options.haplogroups_file, "h.txt");
    EXPECT_EQ(p.request.picture_options.colour_by, brenn::draw::ColourBy::Haplogroup);
    p = parse_build_network({"build-network", "--rdf", "r.rdf", "--bogus", "--help"});
    EXPECT_EQ(p.kind, BuildKind::UsageError);
    p = parse_build_network({"build-network", "--rdf", "r.rdf", "--help", "--bogus"});
    EXPECT_EQ(p.kind, BuildKind::Help);
}

// The clade and clock options: what they set, and the usage error of each wrong use.
TEST(CliBuildNetwork, CladeOptions) {
    using brenn::cli::parse_build_network;
    using BuildKind = brenn::cli::Parsed<brenn::mjn::BuildNetworkParams>::Kind;
    const std::vector<std::string> base = {"build-network", "--rdf", "r.rdf", "--out-dir", "d",
                                           "--haplogroups", "h.txt"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return parse_build_network(args);
    };
    auto p = with({"--per-clade", "major", "--root", "R1b=H_3,E=mv 2", "--mutation-rate", "0.82e-9",
                   "--callable-bp", "10300000"});
    ASSERT_EQ(p.kind, BuildKind::Run) << p.error;
    EXPECT_EQ(p.request.clades.per_clade, "major");
    ASSERT_EQ(p.request.clades.roots.size(), 2u);
    EXPECT_EQ(p.request.clades.roots[1].second, "mv 2");
    ASSERT_TRUE(p.request.clades.clock);
    EXPECT_DOUBLE_EQ(p.request.clades.clock->rate * p.request.clades.clock->callable_bp,
                     0.82e-9 * 10300000);
    const struct {
        std::vector<std::string> args;
        const char* error;
    } wrong[] = {
        {{"--clade", "R1b", "--per-clade", "major"},
         "brenn build-network: --clade and --per-clade: give one of them"},
        {{"--root", "R1b"},
         "brenn build-network: --root: expected CLADE=TAXON[,CLADE=TAXON...], got 'R1b'"},
        {{"--mutation-rate", "1e-9"},
         "brenn build-network: --mutation-rate and --callable-bp give years together; give both"},
        {{"--mutation-rate", "-1", "--callable-bp", "5"},
         "brenn build-network: --mutation-rate: expected a number above 0, got '-1'"},
        {{"--mutation-rate", "1e-9", "--callable-bp", "0"},
         "brenn build-network: --callable-bp: expected a number above 0, got '0'"},
    };
    for (const auto& c : wrong) {
        p = with(c.args);
        EXPECT_EQ(p.kind, BuildKind::UsageError);
        EXPECT_EQ(p.error, c.error);
    }
    p = parse_build_network({"build-network", "--rdf", "r.rdf", "--out-dir", "d", "--clade", "R"});
    EXPECT_EQ(p.error, "brenn build-network: --clade needs --haplogroups");
}

TEST(CliStats, OptionsReachTheJob) {
    using brenn::cli::parse_stats;
    using StatsKind = brenn::cli::Parsed<brenn::StatsParams>::Kind;
    auto p = parse_stats({"stats", "--rdf", "r.rdf", "--groups", "g.txt", "--out-dir", "d"});
    ASSERT_EQ(p.kind, StatsKind::Run) << p.error;
    EXPECT_EQ(p.request.permutations, 1023U);
    EXPECT_EQ(p.request.seed, 1U);
    EXPECT_TRUE(p.request.level.major);
    EXPECT_TRUE(p.request.haplogroups_path.empty());
    p = parse_stats({"stats", "--rdf", "r.rdf", "--groups", "g.txt", "--out-dir", "d",
                     "--haplogroups", "h.txt", "--level", "3", "--permutations=99", "--seed",
                     "42"});
    ASSERT_EQ(p.kind, StatsKind::Run) << p.error;
    EXPECT_FALSE(p.request.level.major);
    EXPECT_EQ(p.request.level.depth, 3U);
    EXPECT_EQ(p.request.permutations, 99U);
    EXPECT_EQ(p.request.seed, 42U);
    EXPECT_EQ(p.request.haplogroups_path, "h.txt");
}

TEST(CliNumbers, WholeNumbersAndTheDefaultsHelpShows) {
    using brenn::cli::number_text;
    using brenn::cli::parse_whole_number;
    for (const char* text : {"", "-1", "+1", "1.5", "1e3", " 1", "99999999999999999999"}) {
        std::int64_t v = -1;
        EXPECT_FALSE(parse_whole_number(text, v)) << text;
        EXPECT_EQ(v, -1) << text;
    }
    std::int64_t v = -1;
    EXPECT_TRUE(parse_whole_number("0042", v));
    EXPECT_EQ(v, 42);

    // Each default reads back through the option that sets it.
    const struct {
        double value;
        const char* text;
    } shown[] = {{0.05, "0.05"}, {0.9, "0.9"}, {1.0, "1"}, {0.0, "0"}, {1e-05, "1e-05"}};
    for (const auto& c : shown) {
        EXPECT_EQ(number_text(c.value), c.text);
        double back = -1;
        EXPECT_TRUE(parse_threshold(number_text(c.value), back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }
    const struct {
        std::string help;
        const char* line;
    } helps[] = {
        {brenn::cli::plink_help(), "in male samples (default 0.05)\n"},
        {brenn::cli::plink_help(), "(without it: 1, no female report)\n"},
        {brenn::cli::plink_help(), "(default 0.9; used with --infer-sex)\n"},
        {brenn::cli::plink_help(), "run log (default ./Brenn.log)\n"},
        {brenn::cli::haplogroups_help(), "(default 0.9; used with --infer-sex)\n"},
        {brenn::cli::network_help(), "PLINK run (default ./Brenn.log)\n"},
        {brenn::cli::build_network_help(), "counts 10; default 0)\n"},
        {brenn::cli::build_network_help(),
         "missing\n                                 calls "
         "(default 0.05)\n"},
        {brenn::cli::build_network_help(), "among the kept samples (default 0.05)\n"},
        {brenn::cli::build_network_help(), "the NEXUS traits (default group)\n"},
        {brenn::cli::build_network_help(), "(exit status 130)"},
    };
    for (const auto& c : helps)
        EXPECT_NE(c.help.find(c.line), std::string::npos) << c.line;
}

TEST(CliTopLevel, TheFirstArgumentPicksFromTheTable) {
    using namespace brenn::cli;
    using TopKind = TopLevelRequest::Kind;
    const Command table[] = {
        command<parse_plink, run_plink, plink_help>("plink", "one\ntwo"),
        command<parse_build_network, run_build_network, build_network_help>("build-network",
                                                                            "three", false),
    };
    const struct {
        std::vector<std::string> args;
        TopKind kind;
        const Command* command;
        const char* error;
    } cases[] = {
        {{}, TopKind::UsageError, nullptr, "brenn: give a command: plink or network"},
        {{"frobnicate", "--help"}, TopKind::UsageError, nullptr, "unknown command 'frobnicate'"},
        {{"plink", "--bogus"}, TopKind::Command, &table[0], ""},
        {{"build-network"}, TopKind::Command, &table[1], ""},
        {{"help", "plink"}, TopKind::Help, &table[0], ""},
        {{"help", "build-network"}, TopKind::Help, nullptr, ""},
        {{"help", "frobnicate"}, TopKind::Help, nullptr, ""},
        {{"--help", "plink"}, TopKind::Help, nullptr, ""},
        {{"-h"}, TopKind::Help, nullptr, ""},
        {{"--version", "x"}, TopKind::Version, nullptr, ""},
    };
    for (const auto& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        const TopLevelRequest r = read_top_level(c.args, table);
        EXPECT_EQ(r.kind, c.kind) << shown;
        EXPECT_EQ(r.command, c.command) << shown;
        EXPECT_EQ(r.error.empty(), *c.error == '\0') << shown;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << shown << ": " << r.error;
    }

    // Names in a column of eight, a longer one pushing its summary right; further summary
    // lines under the first.
    const std::string help = general_help(table);
    EXPECT_NE(help.find("Commands:\n  plink     one\n            two\n  build-network  three\n\n"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("Exit status: 0 success, 1 a file could not be read or written, held bad "
                        "input or asked for\ntoo much (a network past build-network's size "
                        "bound), 2 usage error.\n"),
              std::string::npos);
}
