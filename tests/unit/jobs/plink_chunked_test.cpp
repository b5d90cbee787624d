// The PLINK job reads the PED file in chunks on several threads. Cut into chunks far smaller
// than a line, a file gives the same outputs, byte for byte, as read in one piece, and the
// same errors with the same line numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "jobs/genotype_steps.h"
#include "jobs/plink_job.h"
#include "support/job_outputs.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Kind = brenn::JobStatus::Kind;

// A small cohort written every way a PED file may be: a byte-order mark, CRLF and LF, blank
// lines, tabs and runs of blanks, long alleles, all sex codes. Per SNP the alleles are drawn
// so that some SNPs become haplotype columns and others land in each report, and first,
// second and third alleles turn up far into the file.
std::string cohort_ped(std::size_t samples) {
    const std::vector<std::vector<std::string>> alleles_of_snp = {
        {"A", "G"}, {"C", "T"}, {"I", "D"}, {"1", "2"}, {"A", "AT"}, {"G"}, {"C", "G", "T"},
    };
    const char* const sexes[] = {"1", "1", "1", "2", "0", "x", "1", "0"};
    const char* const separators[] = {" ", " ", " ", "\t", "  "};
    std::uint32_t state = 12345;
    const auto draw = [&](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    std::string ped = "\xEF\xBB\xBF";
    for (std::size_t s = 0; s < samples; ++s) {
        const std::string sex = sexes[draw(8)];
        std::string line = "FAM id" + std::to_string(s) + " 0 0 " + sex + " -9";
        // Women have next to no calls on the Y chromosome; so do half of those without sex code.
        const bool female = sex == "2" || (sex != "1" && draw(2) == 0);
        for (std::size_t k = 0; k < alleles_of_snp.size(); ++k) {
            const auto& pool = alleles_of_snp[k];
            std::string a = pool[draw(static_cast<std::uint32_t>(pool.size()))];
            std::string b = a;
            // The third allele of SNP 6 shows up only in the second half.
            if (k == 6 && a == "T" && s < samples / 2)
                a = b = "C";
            if (female ? draw(20) != 0 : draw(k == 3 ? 8 : 80) == 0)
                a = b = "0";  // SNP 3 has many missing calls
            else if (k == 5 && draw(15) == 0)
                b = "T";  // heterozygous
            else if (draw(60) == 0)
                b = "0";  // half missing
            const char* sep = separators[draw(5)];
            line += sep + a + sep + b;
        }
        if (draw(9) == 0)
            line += "  ";
        line += draw(4) == 0 ? "\r\n" : "\n";
        if (draw(12) == 0)
            line += draw(2) == 0 ? "\n" : " \t\r\n";
        ped += line;
    }
    return ped;
}

const char* const kMap =
    "24 rs0 0 100\n24 rs1 0 200\n24 rs2 0 300\n24 rs3 0 400\n24 rs4 0 500\n24 rs5 0 600\n"
    "24 rs6 0 700\n";

class PlinkChunkedTest : public ::testing::Test {
  protected:
    brenn::PlinkParams params(const std::string& run, bool infer) const {
        brenn::PlinkParams p;
        p.isogg_file_path = dir_.file("isogg.txt");
        p.genotypes.genotype_file_path = dir_.file("d.ped");
        p.genotypes.map_file_path = dir_.file("d.map");
        write_outputs_into(p, dir_.path() / run);
        p.infer_sex = infer;
        p.female_threshold = 0.5;
        p.female_call_rate_threshold = 0.5;
        p.missing_rate_threshold = 0.03;
        return p;
    }

    void write_inputs(const std::string& ped) {
        dir_.write("d.ped", ped);
        dir_.write("d.map", kMap);
        dir_.write("isogg.txt", "M1;100;A1\nM2;700;B\n");
    }

    TempDir dir_;
};

// The haplogroup calls are a pass over the chunks as well: in chunks far smaller than a line,
// on threads, the calls file is that of one piece, byte for byte, the men in sample order.
TEST_F(PlinkChunkedTest, HaplogroupCallsInChunksAreThoseOfOnePiece) {
    write_inputs(cohort_ped(400));
    dir_.write("table.txt",
               "M1\tR\t100\tA\tG\nM2\tR1\t200\tC\tT\nM3\tI\t600\tT\tG\n"
               "M4\tI1\t700\tC\tT\n");
    const auto calls_of = [&](const std::string& run, bool infer, brenn::ScanSettings scan) {
        brenn::PlinkParams p = params(run, infer);
        p.haplogroup_table_path = dir_.file("table.txt");
        const brenn::JobStatus st = brenn::run_plink_job(p, nullptr, {}, scan);
        EXPECT_TRUE(st.succeeded()) << run << ": " << st.message();
        return read_file(p.output_base + "_haplogroups.txt");
    };
    for (bool infer : {true, false}) {
        const std::string mode = infer ? "infer" : "given";
        const std::string want = calls_of(mode + "_whole", infer, {1 << 20, 1});
        // Called and unassigned men, calls with a conflict, and men far into the file.
        for (const char* call : {"\tR1\t", "\tunassigned\t", "M3(I)", "id39"})
            EXPECT_NE(want.find(call), std::string::npos) << call << " in\n" << want;
        for (std::size_t chunk : {1, 50, 333}) {
            for (unsigned threads : {1u, 3u}) {
                const std::string run =
                    mode + "_" + std::to_string(chunk) + "_" + std::to_string(threads);
                EXPECT_EQ(calls_of(run, infer, {chunk, threads}), want) << run;
            }
        }
    }
}

TEST_F(PlinkChunkedTest, ChunksGiveTheOutputsOfOnePiece) {
    write_inputs(cohort_ped(400));
    for (bool infer : {true, false}) {
        const std::string mode = infer ? "infer" : "given";
        const brenn::PlinkParams whole = params(mode + "_whole", infer);
        brenn::PlinkSummary want_summary;
        ASSERT_TRUE(brenn::run_plink_job(whole, &want_summary, {}, {1 << 20, 1}).succeeded());
        const auto want = plink_outputs(whole);
        ASSERT_EQ(want.size(), 7u);
        // The cohort reaches every place the chunks could get wrong.
        EXPECT_EQ(want_summary.haplotype_snps, 4u);
        EXPECT_EQ(want_summary.high_missing_snps, 1u);
        EXPECT_EQ(want_summary.multi_allelic_snps, 1u);
        EXPECT_NE(want.at("o_heterozygous_SNP_in_males.txt").find("\\id"), std::string::npos);
        if (infer) {
            EXPECT_GT(want_summary.inferred_male_samples, 20u);
            EXPECT_GT(want_summary.female_samples, want_summary.inferred_male_samples);
        } else {
            EXPECT_GT(want_summary.ignored_samples, 20u);
        }

        for (std::size_t chunk : {1, 7, 50, 333, 4096}) {
            for (unsigned threads : {1u, 2u, 4u}) {
                const std::string run =
                    mode + "_" + std::to_string(chunk) + "_" + std::to_string(threads);
                const brenn::PlinkParams p = params(run, infer);
                brenn::PlinkSummary summary;
                const brenn::JobStatus st = brenn::run_plink_job(p, &summary, {}, {chunk, threads});
                ASSERT_TRUE(st.succeeded()) << run << ": " << st.message();
                EXPECT_EQ(plink_outputs(p), want) << run;
                EXPECT_EQ(summary.inferred_male_samples, want_summary.inferred_male_samples);
                EXPECT_EQ(summary.female_samples, want_summary.female_samples);
            }
        }
    }
}

// Of several malformed lines the first in the file is named, by its physical line (blank
// lines count), wherever the chunks cut, and no output is created.
TEST_F(PlinkChunkedTest, EarliestMalformedLineIsNamed) {
    const std::string good = cohort_ped(120);
    std::vector<std::string> lines;
    for (std::size_t at = 0, lf; at < good.size(); at = lf + 1) {
        lf = good.find('\n', at);
        lines.push_back(good.substr(at, lf - at + 1));
    }
    const struct {
        std::size_t line;  // 1-based, the first malformed one
        const char* text;
        const char* reason;
        Kind kind;
    } cases[] = {
        {95, "F bad 0 0 1 -9 A A C C\n", "this PED line has 2 allele pairs; the first line has 7",
         Kind::Malformed},
        {60, "F bad 0 0 1\r\n",
         "this PED line has 5 fields; a PED line needs at least 6 (family, sample, father, "
         "mother, sex, phenotype)",
         Kind::Malformed},
        {1,
         "\xEF\xBB\xBF"
         "F bad 0 0 0 -9 A\n",
         "this PED line has an odd number of allele fields (1); alleles come in pairs",
         Kind::Malformed},
    };
    for (const auto& c : cases) {
        std::string ped;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + 1 == c.line)
                ped += c.text;
            else if (i + 1 == c.line + 30)  // a later one, which a worker may find first
                ped += "F later 0 0 1 -9 A A\n";
            else
                ped += lines[i];
        }
        write_inputs(ped);
        for (std::size_t chunk : {1, 19, 256, 1 << 20}) {
            for (unsigned threads : {1u, 3u}) {
                const brenn::PlinkParams p = params("bad", true);
                fs::remove_all(fs::path(p.rdf_output_path).parent_path());
                fs::create_directories(fs::path(p.rdf_output_path).parent_path());
                const brenn::JobStatus st = brenn::run_plink_job(p, nullptr, {}, {chunk, threads});
                const std::string where = "line " + std::to_string(c.line) + ", chunks of " +
                                          std::to_string(chunk) + ", " + std::to_string(threads) +
                                          " threads";
                ASSERT_FALSE(st.succeeded()) << where;
                EXPECT_EQ(st.file, p.genotypes.genotype_file_path) << where;
                EXPECT_EQ(st.line, c.line) << where;
                EXPECT_EQ(st.reason, c.reason) << where;
                EXPECT_EQ(st.kind, c.kind) << where;
                EXPECT_TRUE(plink_outputs(p).empty()) << where;
            }
        }
    }
}

// A PED line that loses its shape between the two passes stops the second pass at that line.
TEST_F(PlinkChunkedTest, LineChangedBeforeSecondPassIsNamed) {
    const std::string ped = cohort_ped(80);
    // The first full line from physical line 41 on becomes a male line with a broken allele
    // field, of the same length.
    std::size_t line = 1;
    std::size_t at = 0;
    for (; line < 41 || ped.find('\n', at) - at < 30; ++line)
        at = ped.find('\n', at) + 1;
    const std::size_t end = ped.find('\n', at);
    std::string changed = "F x 0 0 1 -9 AxA";
    changed.resize(end - at, 'C');
    std::string altered = ped;
    altered.replace(at, end - at, changed);

    for (std::size_t chunk : {3, 100, 1 << 20}) {
        for (unsigned threads : {1u, 3u}) {
            write_inputs(ped);
            const brenn::PlinkParams p = params("changed", true);
            const brenn::JobControl control([&](const brenn::JobProgress& now) {
                if (now.step == brenn::kTallyStep && now.total > 0 && now.done == now.total)
                    dir_.write("d.ped", altered);
            });
            const brenn::JobStatus st =
                brenn::run_plink_job(p, nullptr, &control, {chunk, threads});
            ASSERT_FALSE(st.succeeded());
            EXPECT_EQ(st.reason, "the PED file changed while the job was reading it");
            EXPECT_EQ(st.line, line) << "chunks of " << chunk << ", " << threads << " threads";
        }
    }
}

}  // namespace
