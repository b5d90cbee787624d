// A VCF read back in chunks and blocks of samples on several threads gives the outputs of the
// PED text its calls stand for when its samples reach the passes as text from rows of two bytes
// per call (a record with a second ALT), which only a VCF can hold; as codes and as text from
// two-bit rows it is held to that with every other source (genotype_source_test.cpp). Decoding
// reports its progress before the passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "jobs/genotype_steps.h"
#include "jobs/plink_job.h"
#include "support/job_outputs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Record {
    std::string ref, alt;  // alt "T,G" for two ALTs
};

// The PED pair of a call of a record with alleles {REF, ALT...}.
std::string pair_of(const std::string& call, const std::vector<std::string>& alleles) {
    const auto allele = [&](char c) { return c == '.' ? std::string("0") : alleles[c - '0']; };
    if (call.size() == 1)
        return " " + allele(call[0]) + " " + allele(call[0]);
    return " " + allele(call[0]) + " " + allele(call[2]);
}

std::vector<std::string> alleles_of(const Record& r) {
    std::vector<std::string> alleles = {r.ref};
    std::size_t from = 0;
    for (std::size_t comma; (comma = r.alt.find(',', from)) != std::string::npos; from = comma + 1)
        alleles.push_back(r.alt.substr(from, comma - from));
    alleles.push_back(r.alt.substr(from));
    return alleles;
}

// `samples` samples over `records`, calls drawn from the usual kinds (and "0/2" where a record
// has a second ALT); men have homozygous calls, and heterozygous ones at the first record only,
// so that the other records can be haplotype SNPs. The VCF, a sex file, and the PED/MAP text
// the calls stand for.
void write_data(const TempDir& dir, std::size_t samples, const std::vector<Record>& records) {
    // Women are seldom called on Y; samples without sex code look like either.
    const char* const calls[] = {"./.", ".", "./.", "./.", "0/1", "1/1", "./.", "./.", "./."};
    const char* const male_calls[] = {"0", "1", "0", "1", "0/0", "1", "0", "1/1", "."};
    const char* const sexes[] = {"1", "1", "2", "0"};
    std::uint32_t state = 4242;
    const auto draw = [&](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    std::string vcf =
        "##fileformat=VCFv4.2\n"
        "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
        "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT";
    std::string sex_file;
    std::vector<std::string> ped(samples);
    std::vector<bool> man(samples);
    for (std::size_t s = 0; s < samples; ++s) {
        const std::string id = "S" + std::to_string(s);
        const char* sex = sexes[draw(4)];
        man[s] = sex[0] == '1' || (sex[0] == '0' && draw(2) == 0);
        vcf += "\t" + id;
        sex_file += id + " " + sex + "\n";
        ped[s] = "F " + id + " 0 0 " + sex + " -9";
    }
    vcf += "\n";
    std::string map;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const Record& r = records[k];
        const std::vector<std::string> alleles = alleles_of(r);
        const std::string pos = std::to_string(100 * (k + 1));
        vcf += "Y\t" + pos + "\trs" + std::to_string(k) + "\t" + r.ref + "\t" + r.alt +
               "\t.\t.\t.\tGT";
        map += "Y rs" + std::to_string(k) + " 0 " + pos + "\n";
        for (std::size_t s = 0; s < samples; ++s) {
            std::string call =
                man[s] ? male_calls[draw(std::size(male_calls))] : calls[draw(std::size(calls))];
            if (man[s] && k == 0 && draw(20) == 0)
                call = "0/1";
            if (alleles.size() > 2 && draw(8) == 0)
                call = "0/2";
            vcf += "\t" + call;
            ped[s] += pair_of(call, alleles);
        }
        vcf += "\n";
    }
    std::string ped_text;
    for (const std::string& line : ped)
        ped_text += line + "\n";
    dir.write("d.vcf", vcf);
    dir.write("sex.txt", sex_file);
    dir.write("d.ped", ped_text);
    dir.write("d.map", map);
    dir.write("isogg.txt", "M1;100;A1\nM2;300;B\n");
}

brenn::PlinkParams job(const TempDir& dir, const std::string& run) {
    brenn::PlinkParams p;
    p.isogg_file_path = dir.file("isogg.txt");
    p.genotypes.format = brenn::GenotypeFormat::Vcf;
    p.genotypes.genotype_file_path = dir.file("d.vcf");
    p.genotypes.sex_file_path = dir.file("sex.txt");
    write_outputs_into(p, dir.path() / run);
    p.infer_sex = true;
    p.female_threshold = 0.9;  // a man-like sample without sex code has every call
    p.female_call_rate_threshold = 0.5;
    p.missing_rate_threshold = 0.3;
    return p;
}

// A record with a second ALT makes every row's calls reach the passes as text, each row's
// share of a block after the other, narrow rows among the wide one.
TEST(VcfBlocks, WideRowsGiveTheOutputsOfTheirPedText) {
    TempDir dir;
    write_data(dir, 301, {{"A", "G"}, {"C", "T,G"}, {"G", "A"}, {"T", "C"}, {"A", "C"}});
    brenn::PlinkParams ped = job(dir, "ped");
    ped.genotypes.format = brenn::GenotypeFormat::Ped;
    ped.genotypes.genotype_file_path = dir.file("d.ped");
    ped.genotypes.map_file_path = dir.file("d.map");
    ped.genotypes.sex_file_path.clear();
    brenn::PlinkSummary summary;
    const brenn::JobStatus st = brenn::run_plink_job(ped, &summary, {}, {1 << 20, 1});
    ASSERT_TRUE(st.succeeded()) << st.message();
    EXPECT_GT(summary.haplotype_snps, 0u);
    EXPECT_GT(summary.inferred_male_samples, 0u);
    const auto want = plink_outputs(ped);
    // Chunks of 1 byte are 4 samples, blocks at most 32 chunks: several blocks.
    for (std::size_t chunk : {std::size_t{1} << 20, std::size_t{1}, std::size_t{30}}) {
        for (unsigned threads : {1u, 2u, 3u}) {
            const std::string run = std::to_string(chunk) + "_" + std::to_string(threads);
            const brenn::PlinkParams p = job(dir, run);
            const brenn::JobStatus s = brenn::run_plink_job(p, nullptr, {}, {chunk, threads});
            ASSERT_TRUE(s.succeeded()) << run << ": " << s.message();
            EXPECT_EQ(plink_outputs(p), want) << run;
        }
    }
}

// Decoding a VCF is a step of its own before the two passes, and reports its progress through
// the file in bytes of the file as it lies on disk.
TEST(VcfBlocks, DecodingReportsItsProgressBeforeThePasses) {
    TempDir dir;
    write_data(dir, 301, std::vector<Record>(6000, {"A", "G"}));  // a file of several MiB
    std::vector<brenn::JobProgress> seen;                         // the reports with a measure
    brenn::JobControl control([&](const brenn::JobProgress& p) {
        if (p.total > 0)
            seen.push_back(p);
    });
    const brenn::JobStatus st = brenn::run_plink_job(job(dir, "run"), nullptr, &control);
    ASSERT_TRUE(st.succeeded()) << st.message();
    const auto size = fs::file_size(dir.file("d.vcf"));
    std::size_t decoding = 0;
    while (decoding < seen.size() && seen[decoding].step == brenn::kDecodingStep)
        ++decoding;
    // The start, a step on the way and the end, through the whole file and never back.
    ASSERT_GE(decoding, 3u);
    for (std::size_t i = 0; i < decoding; ++i) {
        EXPECT_EQ(seen[i].step_number, 1);
        EXPECT_EQ(seen[i].total, size);
        EXPECT_LE(seen[i].done, size);
        if (i > 0) {
            EXPECT_GE(seen[i].done, seen[i - 1].done);
        }
    }
    EXPECT_GT(seen[1].done, 0u);
    EXPECT_LT(seen[1].done, size);
    EXPECT_EQ(seen[decoding - 1].done, size);
    // Then the passes, in order.
    ASSERT_LT(decoding, seen.size());
    EXPECT_EQ(seen[decoding].step, brenn::kTallyStep);
    EXPECT_EQ(seen.back().step, brenn::kHaplotypeStep);
}

}  // namespace
