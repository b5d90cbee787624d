// The PLINK job's data checks, its --y-only and its short names, and its cancel, run on
// small files through the real job: each case a row of one table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "jobs/genotype_steps.h"
#include "jobs/plink_job.h"
#include "plink/short_names.h"
#include "support/temp_dir.h"

namespace {

using Check = brenn::JobWarning::Check;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three men and a woman; SNPs s1..s4 all haplotype SNPs among the men.
constexpr const char* kPed =
    "F M1 0 0 1 -9 A A C C G G T T\n"
    "F M2 0 0 1 -9 G G T T A A C C\n"
    "F M3 0 0 1 -9 A A C C G G T T\n"
    "F W1 0 0 2 -9 0 0 0 0 0 0 0 0\n";
constexpr const char* kYMap = "Y s1 0 101\n24 s2 0 102\nchrY s3 0 103\ny s4 0 104\n";
constexpr const char* kIsogg = "M1;101;A\nM2;102;B\nM3;103;C\n";

struct Case {
    const char* name;
    const char* ped;
    const char* map;
    const char* isogg;
    bool infer_sex;
    bool y_only;
    bool unique_short_names;
    std::vector<Check> checks;  // the warnings, in order
    const char* first_text;     // the first warning's command-line text, "" for none
    std::size_t snp_count;      // "SNPs: N in all"
    const char* rdf_names;      // RDF line 2
};

const Case kCases[] = {
    {"clean", kPed, kYMap, kIsogg, false, false, false, {}, "", 4, "s1;s2;s3;s4;"},
    {"sex codes missing",
     "F M1 0 0 0 -9 A A C C\nF M2 0 0 1 -9 G G T T\nF M3 0 0 0 -9 A A C C\n"
     "F M4 0 0 1 -9 A A C C\n",
     "Y s1 0 101\nY s2 0 102\n",
     kIsogg,
     false,
     false,
     false,
     {Check::SexCodes},
     "2 of 4 samples have no sex code and none was inferred: use --infer-sex",
     2,
     "s1;s2;"},
    {"sex codes missing, inferred",
     "F M1 0 0 0 -9 A A C C\nF M2 0 0 1 -9 G G T T\nF M3 0 0 0 -9 A A C C\n"
     "F M4 0 0 1 -9 A A C C\n",
     "Y s1 0 101\nY s2 0 102\n",
     kIsogg,
     true,
     false,
     false,
     {},
     "",
     2,
     "s1;s2;"},
    {"no sample has a sex code",
     "F M1 0 0 0 -9 A A\nF M2 0 0 0 -9 G G\n",
     "Y s1 0 101\n",
     kIsogg,
     false,
     false,
     false,
     {Check::SexCodes, Check::NoHaplotypeSnps},
     "2 of 2 samples have no sex code and none was inferred: use --infer-sex",
     1,
     ""},
    {"no haplotype SNP left",
     "F M1 0 0 1 -9 A G C C\nF M2 0 0 1 -9 G G C C\n",
     "Y s1 0 101\nY s2 0 102\n",
     kIsogg,
     false,
     false,
     false,
     {Check::NoHaplotypeSnps},
     "no haplotype SNP is left of 2 SNPs (0 female-detected, 1 heterozygous, 0 high-missing, "
     "0 multi-allelic, 1 invariant): the RDF file has no column",
     2,
     ""},
    {"other chromosomes",
     kPed,
     "21 s1 0 101\n24 s2 0 102\n21 s3 0 103\nX s4 0 104\n",
     kIsogg,
     false,
     false,
     false,
     {Check::NonYChromosomes},
     "3 of 4 MAP lines are not on chromosome Y (21: 2, X: 1): use --y-only",
     4,
     "s1;s2;s3;s4;"},
    {"other chromosomes, Y only",
     kPed,
     "21 s1 0 101\n24 s2 0 102\n21 s3 0 103\nX s4 0 104\n",
     kIsogg,
     false,
     true,
     false,
     {},
     "",
     1,
     "s2;"},
    {"another genome build",
     kPed,
     kYMap,
     "M1;9101;A\nM2;9102;B\nM3;9104;C\n",
     false,
     false,
     false,
     {Check::IsoggBuild},
     "none of the 4 Y SNP positions are in the ISOGG table: its genome build differs from the "
     "data's (the reports' ISOGG markers and haplogroups stay empty; use a table of the data's "
     "build, such as GRCh37 or GRCh38)",
     4,
     "s1;s2;s3;s4;"},
    {"table split at TABs",
     kPed,
     kYMap,
     "M1\t101\tA\nM2\t102\tB\nM3;103;C\n",
     false,
     false,
     false,
     {Check::IsoggLayout},
     "",
     4,
     "s1;s2;s3;s4;"},
    {"curated TAB layout",
     kPed,
     kYMap,
     "M1\tA1\t101\tA\tG\nM2\tB\t102\tC\tT\nM3\tC\t103\tG\tA\n",
     false,
     false,
     false,
     {},
     "",
     4,
     "s1;s2;s3;s4;"},
    {"clashing short names",
     kPed,
     "Y .  0 101\nY . 0 102\nY rs_abcdefgh 0 103\nY xabcdefgh 0 103\n",
     kIsogg,
     false,
     false,
     false,
     {Check::ShortNameClash},
     "4 haplotype SNPs have clashing short names (e.g. '.' \u00d72, 'abcdefgh' \u00d72): they "
     "were renamed by their positions, and the run log Brenn.log maps each short name to its SNP",
     4,
     "101;102;103;103_1;"},
    // The option asks for what is done anyway.
    {"clashing short names, --unique-short-names",
     kPed,
     "Y .  0 101\nY . 0 102\nY rs_abcdefgh 0 103\nY xabcdefgh 0 103\n",
     kIsogg,
     false,
     false,
     true,
     {Check::ShortNameClash},
     "",
     4,
     "101;102;103;103_1;"},
    {"repeated sample IDs, blank lines kept in the numbering",
     "F M1 0 0 1 -9 A A C C\n\nF M2 0 0 1 -9 G G T T\nG M1 0 0 1 -9 A A C C\n"
     "H M2 0 0 1 -9 A A C C\nI M2 0 0 1 -9 A A C C\n",
     "Y s1 0 101\nY s2 0 102\n",
     kIsogg,
     false,
     false,
     false,
     {Check::RepeatedSampleId},
     "2 sample IDs stand twice or more: 'M1' (<dir>/d.ped lines 1 and 4), 'M2' (lines 3 and 5); "
     "the RDF "
     "file holds two records of one name, which the network program cannot tell apart",
     2,
     "s1;s2;"},
    {"MAP positions that are not whole numbers",
     kPed,
     "Y s1 0 101\nY s2 0 1e2\nY s3 0 103\nY s4 0 x\n",
     kIsogg,
     false,
     false,
     false,
     {Check::PositionText},
     "2 of 4 MAP lines give a position that is not a whole number (e.g. '1e2'): it is kept as "
     "text and matches no ISOGG or annotation position",
     4,
     "s1;s2;s3;s4;"},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PlinkDataChecks : public ::testing::TestWithParam<Case> {};

TEST_P(PlinkDataChecks, WarnsAsTheTableSays) {
    const Case& c = GetParam();
    TempDir dir;
    brenn::PlinkParams p;
    p.genotypes.genotype_file_path = dir.write("d.ped", c.ped);
    p.genotypes.map_file_path = dir.write("d.map", c.map);
    p.isogg_file_path = dir.write("isogg.txt", c.isogg);
    p.rdf_output_path = dir.file("o.rdf");
    p.output_base = dir.file("o");
    p.fasta_output_path = dir.file("o.fasta");
    p.run_log_path = dir.file("Brenn.log");
    p.infer_sex = c.infer_sex;
    p.y_only = c.y_only;
    p.unique_short_names = c.unique_short_names;

    brenn::PlinkSummary s;
    const brenn::JobStatus st = brenn::run_plink_job(p, &s);
    ASSERT_TRUE(st.succeeded()) << st.message();
    std::vector<Check> checks;
    for (const brenn::JobWarning& w : s.warnings)
        checks.push_back(w.check);
    EXPECT_EQ(checks, c.checks);
    if (*c.first_text != '\0' && !s.warnings.empty()) {
        // "<dir>" stands for the case's folder.
        std::string want = c.first_text;
        if (const std::size_t at = want.find("<dir>"); at != std::string::npos)
            want.replace(at, 5, dir.path().string());
        EXPECT_EQ(brenn::warning_text(s.warnings[0], brenn::Shell::CommandLine), want);
    }
    EXPECT_EQ(s.snp_count, c.snp_count);

    // The RDF header and the run log name the columns alike; the methods record holds the
    // warnings in the same words.
    const std::string rdf = slurp(p.rdf_output_path);
    const std::string line2 =
        rdf.substr(rdf.find('\n') + 1, rdf.find('\n', rdf.find('\n') + 1) - rdf.find('\n') - 1);
    EXPECT_EQ(line2, c.rdf_names);
    const std::string log = slurp(p.run_log_path);
    EXPECT_EQ(log.substr(0, log.find('\n')), c.rdf_names);
    const std::string methods = slurp(dir.file("o_methods.txt"));
    for (const brenn::JobWarning& w : s.warnings) {
        EXPECT_NE(methods.find(brenn::warning_text(w, brenn::Shell::CommandLine)),
                  std::string::npos);
    }
    if (s.warnings.empty()) {
        EXPECT_NE(methods.find("Warnings:\n  none"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlinkDataChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Unique names come from the position's tail, shortened where a suffix is needed; names that
// clash with no other keep their cut form, and every result has at most eight characters.
TEST(ColumnShortNames, ClashesBecomeUniqueNamesFromPositions) {
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> positions;
        std::vector<std::string> want;
    } rows[] = {
        {{"rs1", "rs2"}, {"1", "2"}, {"rs1", "rs2"}},
        {{".", ".", "rs9"}, {"15654428", "2655471", "7"}, {"15654428", "2655471", "rs9"}},
        {{".", ".", "."},
         {"123456789", "123456789", "123456789"},
         {"23456789", "456789_1", "456789_2"}},
        // A position that is also some other column's unclashed name takes a suffix.
        {{"x", "x", "777"}, {"777", "778", "1"}, {"777_1", "778", "777"}},
        {{"a", "a"}, {"", ""}, {"c1", "c2"}},
    };
    for (const auto& row : rows) {
        const std::vector<std::string> got =
            brenn::column_short_names(row.names, row.positions, true);
        EXPECT_EQ(got, row.want);
        for (const std::string& name : got) {
            EXPECT_LE(name.size(), 8u);
        }
    }
}

// Cancel at the first chunk boundary of any pass (the tally, the haplotypes, the haplogroup
// calls) in a folder that holds the outputs of an earlier run: every old file is left as it
// was, no new or partial file (nor a temporary one) is left, and the status says so.
TEST(PlinkJobCancel, AtAnyPassLeavesTheOldFilesAndNoNewOne) {
    std::string ped;
    for (int i = 0; i < 200; ++i)
        ped += "F M" + std::to_string(i) + " 0 0 1 -9 G G C C\n";
    const auto files_of = [](const TempDir& dir) {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            files[e.path().filename().string()] = slurp(e.path().string());
        return files;
    };
    for (const char* step : {brenn::kTallyStep, brenn::kHaplotypeStep, brenn::kHaplogroupStep}) {
        SCOPED_TRACE(step);
        TempDir dir;
        brenn::PlinkParams p;
        p.genotypes.genotype_file_path = dir.write("d.ped", ped);
        p.genotypes.map_file_path = dir.write("d.map", "Y s1 0 101\nY s2 0 102\n");
        p.isogg_file_path = dir.write("isogg.txt", kIsogg);
        p.haplogroup_table_path = dir.write("table.txt", "M1\tR\t101\tA\tG\nM2\tR1\t102\tT\tC\n");
        p.rdf_output_path = dir.write("o.rdf", "old rdf\n");
        p.output_base = dir.file("o");
        p.fasta_output_path = dir.write("o.fasta", "old fasta\n");
        p.run_log_path = dir.write("Brenn.log", "old;\nold\n1");
        dir.write("o_haplogroups.txt", "old calls\n");
        const std::map<std::string, std::string> before = files_of(dir);
        brenn::JobControl control;
        control.set_boundary_hook([&](const brenn::JobProgress& at) {
            if (at.step == step && at.done > 0)
                control.request_cancel();
        });
        brenn::PlinkSummary summary;
        const brenn::JobStatus st = brenn::run_plink_job(p, &summary, &control, {64, 2});
        ASSERT_TRUE(st.was_cancelled()) << st.message();
        EXPECT_EQ(files_of(dir), before);
        EXPECT_EQ(st.reason, "nothing was written; old files kept unchanged: " + p.rdf_output_path +
                                 ", " + p.fasta_output_path + ", " + p.run_log_path + ", " +
                                 dir.file("o_haplogroups.txt"));
        EXPECT_TRUE(summary.files_written.empty());
    }
}

}  // namespace
