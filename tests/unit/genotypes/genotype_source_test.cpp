// One suite every genotype source passes: PED/MAP, the PLINK binary trio, VCF text read by our
// own line reader, VCF text whose lines that reader leaves to htslib, bgzipped VCF and BCF. The
// same data set written in each form (genotype_data.h) gives the same samples, sexes, SNPs and
// allele pairs, chunk by chunk at every chunk size, on several threads at once and again after
// reopening; a PLINK job on it writes the outputs of its PED text, in one piece and cut into
// chunks and blocks of every size on one to three threads; and every form's faults stop the job
// before any output exists, naming the file and, where there is one, the line. What only one
// source does stays in its own test file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "genotype_data.h"
#include "genotypes/open_source.h"
#include "jobs/plink_job.h"
#include "support/job_outputs.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using genotype_data::Data;

using Kind = brenn::JobStatus::Kind;

// A fault of one form: the files written (name and text), the one the status names, its line
// (0 for none), a part of the reason and the kind of fault.
struct Fault {
    std::map<std::string, std::string> files;
    std::string faulty;
    std::size_t line;
    std::string reason;
    Kind kind;
};

// The inputs of a form's files in `dir` by their usual names; a sex file when there is one.
brenn::GenotypeInputs inputs_in(const TempDir& dir, brenn::GenotypeFormat format,
                                const std::string& genotypes, const std::string& map = "",
                                const std::string& fam = "") {
    brenn::GenotypeInputs in;
    in.format = format;
    in.genotype_file_path = dir.file(genotypes);
    if (!map.empty())
        in.map_file_path = dir.file(map);
    if (!fam.empty())
        in.fam_file_path = dir.file(fam);
    if (fs::exists(dir.file("sex.txt")))
        in.sex_file_path = dir.file("sex.txt");
    return in;
}

// The VCF text d.vcf of `dir` rewritten in htslib's `mode` as `name`, d.vcf removed.
void convert_in(const TempDir& dir, const std::string& name, const char* mode) {
    genotype_data::convert_vcf(dir.file("d.vcf"), dir.file(name), mode);
    fs::remove(dir.file("d.vcf"));
}

const std::string kVcfHead =
    "##fileformat=VCFv4.2\n"
    "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
    "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tS1\tS2\n";

// Each form: its name; how the data set is written (write) and how a fault's files are
// named (inputs); the chunk sizes the job test cuts it at; the faults it can hold.
// The chunk sizes of a source of two-bit rows, in calls: chunks of a few bytes are 4 samples (8
// of a .bed at 30 bytes), of 100 bytes 16: many blocks of up to 32 chunks, a short last one.
const std::vector<std::size_t> kCodeChunkSizes = {1 << 20, 1, 10, 30, 100};

struct PedForm {
    static constexpr const char* kName = "Ped";
    // PED chunks are bytes of text, a line being some 30: chunks of 20 bytes cut most lines.
    static std::vector<std::size_t> chunk_sizes() { return {1 << 20, 20, 100, 1000}; }
    static brenn::GenotypeInputs write(const TempDir& dir, const Data& d) {
        return genotype_data::write_ped(dir, d);
    }
    static brenn::GenotypeInputs inputs(const TempDir& dir) {
        return inputs_in(dir, brenn::GenotypeFormat::Ped, "d.ped", "d.map");
    }
    static std::vector<Fault> faults() {
        const std::string map = "Y rs1 0 100\n";
        return {
            {{{"d.ped", "\n\n"}, {"d.map", map}},
             "d.ped",
             0,
             "holds no sample line",
             Kind::Malformed},
            {{{"d.ped", "F S1 0 0 1\n"}, {"d.map", map}},
             "d.ped",
             1,
             "has 5 fields",
             Kind::Malformed},
            {{{"d.ped", "F S1 0 0 1 -9 A A C C\n\nF S2 0 0 1 -9 A A\n"},
              {"d.map", map + "Y rs2 0 200\n"}},
             "d.ped",
             3,
             "the first line has 2",
             Kind::Malformed},
            {{{"d.ped", "F S1 0 0 1 -9 A A\n"}, {"d.map", "Y rs1 0\n"}},
             "d.map",
             1,
             "this MAP line has 3 fields",
             Kind::Malformed},
            {{{"d.ped", "F S1 0 0 1 -9 A A\n"}, {"d.map", map + "Y rs2 0 200\n"}},
             "d.map",
             2,
             "one SNP line too many",
             Kind::Inconsistent},
            // The sex file is for VCF and BCF: PED lines give the sex themselves.
            {{{"d.ped", "F M1 0 0 1 -9 A A\n"}, {"d.map", map}, {"sex.txt", "M1 1\n"}},
             "sex.txt",
             0,
             "a sex file goes with VCF or BCF genotypes",
             Kind::Inconsistent},
        };
    }
};

struct BedForm {
    static constexpr const char* kName = "Bed";
    static std::vector<std::size_t> chunk_sizes() { return kCodeChunkSizes; }
    static brenn::GenotypeInputs write(const TempDir& dir, const Data& d) {
        return genotype_data::write_bed(dir, d);
    }
    static brenn::GenotypeInputs inputs(const TempDir& dir) {
        return inputs_in(dir, brenn::GenotypeFormat::PlinkBinary, "d.bed", "d.bim", "d.fam");
    }
    static std::vector<Fault> faults() {
        const std::string fam = "F S1 0 0 1 -9\nF S2 0 0 2 -9\n";
        const std::string bim = "Y rs1 0 100 A G\n";
        const std::string bed = std::string("\x6c\x1b\x01", 3) + "\x0e";
        return {
            {{{"d.bed", bed}, {"d.bim", bim}, {"d.fam", "\n"}},
             "d.fam",
             0,
             "no sample line",
             Kind::Malformed},
            {{{"d.bed", bed}, {"d.bim", bim}, {"d.fam", "F S1 0 0 1 -9\nF S2 0 0 2\n"}},
             "d.fam",
             2,
             "this .fam line has 5 fields",
             Kind::Malformed},
            {{{"d.bed", bed}, {"d.bim", "Y rs1 0 100 A\n"}, {"d.fam", fam}},
             "d.bim",
             1,
             "this .bim line has 5 fields",
             Kind::Malformed},
            {{{"d.bed", "abcd"}, {"d.bim", bim}, {"d.fam", fam}},
             "d.bed",
             0,
             "not a PLINK .bed file",
             Kind::Malformed},
            {{{"d.bed", std::string("\x6c\x1b\x00\x0e", 4)}, {"d.bim", bim}, {"d.fam", fam}},
             "d.bed",
             0,
             "an individual-major .bed file",
             Kind::Malformed},
            {{{"d.bed", bed + "\x0e"}, {"d.bim", bim}, {"d.fam", fam}},
             "d.bed",
             0,
             "holds 5 bytes, but 1 SNPs (.bim) of 2 samples (.fam) take 4",
             Kind::Inconsistent},
            {{{"d.bed", bed}, {"d.bim", bim}, {"d.fam", fam}, {"sex.txt", "S1 1\n"}},
             "sex.txt",
             0,
             "a sex file goes with VCF or BCF genotypes",
             Kind::Inconsistent},
        };
    }
};

// VCF text of the usual shape, read by our own line reader.
struct VcfForm {
    static constexpr const char* kName = "Vcf";
    static std::vector<std::size_t> chunk_sizes() { return kCodeChunkSizes; }
    static brenn::GenotypeInputs write(const TempDir& dir, const Data& d) {
        return genotype_data::write_vcf(dir, d);
    }
    static brenn::GenotypeInputs inputs(const TempDir& dir) {
        return inputs_in(dir, brenn::GenotypeFormat::Vcf, "d.vcf");
    }
    static std::vector<Fault> faults() {
        const std::string& head = kVcfHead;
        const std::string record = "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1\n";
        return {
            {{{"d.vcf", "hello\nworld\n"}}, "d.vcf", 0, "not a VCF or BCF file", Kind::Malformed},
            {{{"d.vcf", ""}}, "d.vcf", 0, "not a VCF or BCF file", Kind::Malformed},
            {{{"d.vcf",
               "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\nY\t1\t.\tA\t"
               "G\t.\t.\t.\n"}},
             "d.vcf",
             0,
             "no sample",
             Kind::Malformed},
            {{{"d.vcf", head + record + "Y\t200\n"}}, "d.vcf", 5, "no REF allele", Kind::Malformed},
            {{{"d.vcf", head + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\tx\t1\n"}},
             "d.vcf",
             4,
             "htslib refuses",
             Kind::Malformed},
            {{{"d.vcf", head + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t2\n"}},
             "d.vcf",
             4,
             "calls allele 2",
             Kind::Malformed},
            {{{"d.vcf", head + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0/1/1\t0\n"}},
             "d.vcf",
             4,
             "3 alleles",
             Kind::Malformed},
            {{{"d.vcf", head + record}, {"sex.txt", "S1 1\nS2 F\n"}},
             "sex.txt",
             2,
             "sex code",
             Kind::Malformed},
            {{{"d.vcf", head + record}, {"sex.txt", "#\nF S1 1 x\n"}},
             "sex.txt",
             2,
             "or FID IID SEX",
             Kind::Malformed},
            {{{"d.vcf", head + record}, {"sex.txt", "S1 1\nS1 2\n"}},
             "sex.txt",
             2,
             "second time",
             Kind::Malformed},
        };
    }
};

// VCF text with a second FORMAT field on every line: our own reader leaves every line to
// htslib's parser, and the faults are found on that path.
struct VcfByHtslibForm {
    static constexpr const char* kName = "VcfByHtslib";
    static std::vector<std::size_t> chunk_sizes() { return kCodeChunkSizes; }
    static brenn::GenotypeInputs write(const TempDir& dir, const Data& d) {
        return genotype_data::write_vcf(dir, d, genotype_data::VcfLineShape::htslib);
    }
    static brenn::GenotypeInputs inputs(const TempDir& dir) { return VcfForm::inputs(dir); }
    static std::vector<Fault> faults() {
        const std::string head =
            "##fileformat=VCFv4.2\n"
            "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
            "##FORMAT=<ID=DP,Number=1,Type=Integer,Description=\"depth\">\n"
            "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tS1\tS2\n";
        const std::string record = "Y\t100\trs1\tA\tG\t.\t.\t.\tGT:DP\t0:5\t1:3\n";
        return {
            {{{"d.vcf", head + record + "Y\t200\trs2\tA\tG\t.\t.\t.\tGT:DP\t0:5\t2:3\n"}},
             "d.vcf",
             6,
             "sample 'S2' calls allele 2, but the record has 2 alleles",
             Kind::Malformed},
            {{{"d.vcf", head + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT:DP\t0/1/1:5\t0:3\n"}},
             "d.vcf",
             5,
             "3 alleles",
             Kind::Malformed},
            {{{"d.vcf", head + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT:DP\tx:5\t1:3\n"}},
             "d.vcf",
             5,
             "htslib refuses",
             Kind::Malformed},
        };
    }
};

// The usual VCF text, bgzipped: lines are still named by their number.
struct VcfGzForm {
    static constexpr const char* kName = "VcfGz";
    static std::vector<std::size_t> chunk_sizes() { return kCodeChunkSizes; }
    static brenn::GenotypeInputs write(const TempDir& dir, const Data& d) {
        genotype_data::write_vcf(dir, d);
        convert_in(dir, "d.vcf.gz", "wz");
        return inputs(dir);
    }
    static brenn::GenotypeInputs inputs(const TempDir& dir) {
        if (fs::exists(dir.file("d.vcf")))
            convert_in(dir, "d.vcf.gz", "wz");
        return inputs_in(dir, brenn::GenotypeFormat::Vcf, "d.vcf.gz");
    }
    static std::vector<Fault> faults() {
        return {
            {{{"d.vcf", kVcfHead + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1\n" +
                            "Y\t200\trs2\tA\tG\t.\t.\t.\tGT\t0\t2\n"}},
             "d.vcf.gz",
             6,  // htslib's copy adds a header line for the PASS filter
             "calls allele 2",
             Kind::Malformed},
        };
    }
};

// BCF: records have no line; faults name the record instead.
struct BcfForm {
    static constexpr const char* kName = "Bcf";
    static std::vector<std::size_t> chunk_sizes() { return kCodeChunkSizes; }
    static brenn::GenotypeInputs write(const TempDir& dir, const Data& d) {
        genotype_data::write_vcf(dir, d);
        convert_in(dir, "d.bcf", "wb");
        return inputs(dir);
    }
    static brenn::GenotypeInputs inputs(const TempDir& dir) {
        if (fs::exists(dir.file("d.vcf")))
            convert_in(dir, "d.bcf", "wb");
        return inputs_in(dir, brenn::GenotypeFormat::Vcf, "d.bcf");
    }
    static std::vector<Fault> faults() {
        // A BCF record names its contig by the header's number for it.
        const std::string head =
            "##fileformat=VCFv4.2\n##contig=<ID=Y>\n" + kVcfHead.substr(kVcfHead.find('\n') + 1);
        const std::string record = "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1\n";
        return {
            {{{"d.vcf", head + record + "Y\t200\trs2\tA\tG\t.\t.\t.\tGT\t0\t2\n"}},
             "d.bcf",
             0,
             "record 2: sample 'S2' calls allele 2, but the record has 2 alleles",
             Kind::Malformed},
            {{{"d.vcf", head + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0/1/1\t0\n"}},
             "d.bcf",
             0,
             "record 1: sample 'S1' has a call of 3 alleles",
             Kind::Malformed},
        };
    }
};

struct FormName {
    template <typename Form>
    static std::string GetName(int) {
        return Form::kName;
    }
};

template <typename Form>
class GenotypeSourceTest : public ::testing::Test {
  protected:
    struct Sample {
        std::string id, sex, pairs;
        bool operator==(const Sample&) const = default;
    };

    static std::vector<Sample> samples_of(const Data& d) {
        std::vector<Sample> samples;
        for (std::size_t s = 0; s < d.ids.size(); ++s)
            samples.push_back({d.ids[s], d.sexes[s], d.pairs(s)});
        return samples;
    }

    // Chunk `c` of the source, each sample with its pairs as text.
    static std::vector<Sample> read_chunk(const brenn::GenotypeSource& source, std::size_t c,
                                          brenn::SourceScratch& scratch) {
        std::vector<Sample> samples;
        std::string text;
        const brenn::ChunkRead read =
            source.read_chunk(c, scratch, [&](const brenn::SampleRecord& r) {
                samples.push_back({std::string(r.id), std::string(r.sex),
                                   std::string(brenn::pair_text(r, text))});
                return std::string();
            });
        EXPECT_FALSE(read.read_failed) << "chunk " << c;
        EXPECT_TRUE(read.fault.empty()) << read.fault;
        return samples;
    }

    // Every chunk read by `threads` threads at once, each with scratch space of its own,
    // put back in order.
    static std::vector<Sample> read_all(const brenn::GenotypeSource& source, unsigned threads) {
        std::vector<std::vector<Sample>> chunks(source.chunk_count());
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                brenn::SourceScratch scratch;
                for (std::size_t c = t; c < chunks.size(); c += threads)
                    chunks[c] = read_chunk(source, c, scratch);
            });
        for (std::thread& w : workers)
            w.join();
        std::vector<Sample> samples;
        for (const auto& chunk : chunks)
            samples.insert(samples.end(), chunk.begin(), chunk.end());
        return samples;
    }

    brenn::PlinkParams job(const brenn::GenotypeInputs& inputs, const std::string& run) const {
        brenn::PlinkParams p;
        p.isogg_file_path = dir_.write("isogg.txt", "M1;100;A1\nM2;300;B\n");
        p.genotypes = inputs;
        write_outputs_into(p, dir_.path() / run);
        p.infer_sex = true;
        p.female_threshold = 0.5;
        p.female_call_rate_threshold = 0.5;
        p.missing_rate_threshold = 0.1;
        return p;
    }

    TempDir dir_;
};

using Forms = ::testing::Types<PedForm, BedForm, VcfForm, VcfByHtslibForm, VcfGzForm, BcfForm>;
TYPED_TEST_SUITE(GenotypeSourceTest, Forms, FormName);

// Alleles of one character reach the passes as codes from the .bed and VCF sources, longer
// ones as text: both give the pairs of the data, in chunks of every size (4 samples and up, a
// short last chunk, blocks of up to 32 chunks), on three threads at once, and again from what
// the first pass kept once the source is reopened.
TYPED_TEST(GenotypeSourceTest, HoldsTheSamplesSexesSnpsAndPairsOfItsData) {
    using Test = GenotypeSourceTest<TypeParam>;
    for (const auto& alleles : {genotype_data::mixed_alleles(), genotype_data::short_alleles()}) {
        const Data data = genotype_data::draw_data(1003, alleles);
        SCOPED_TRACE(data.pairs(0));
        const brenn::GenotypeInputs inputs = TypeParam::write(this->dir_, data);
        const auto want = Test::samples_of(data);
        for (std::size_t chunk_bytes : {1, 2, 3, 7, 10, 30, 100, 1000, 1 << 20}) {
            SCOPED_TRACE("chunks of " + std::to_string(chunk_bytes) + " bytes");
            std::unique_ptr<brenn::GenotypeSource> source;
            brenn::SourceNotes notes;
            const brenn::JobStatus st =
                brenn::open_genotype_source(inputs, {chunk_bytes, 2}, source, notes);
            ASSERT_TRUE(st.succeeded()) << st.message();
            EXPECT_EQ(source->sample_file(), inputs.genotype_file_path);
            EXPECT_EQ(source->pair_count(), data.names.size());
            EXPECT_EQ(notes.skipped_symbolic_records + notes.unknown_sex_file_ids, 0u);
            brenn::SnpList snps;
            ASSERT_TRUE(source->read_snps(snps).succeeded());
            EXPECT_EQ(snps.names, data.names);
            EXPECT_EQ(snps.positions, data.positions);
            EXPECT_EQ(snps.chromosomes, std::vector<std::string>(data.names.size(), "Y"));

            // Chunk by chunk in order, the progress growing to the whole of the work.
            brenn::SourceScratch scratch;
            std::vector<typename Test::Sample> samples;
            unsigned long long progress = 0;
            for (std::size_t c = 0; c < source->chunk_count(); ++c) {
                const auto chunk = Test::read_chunk(*source, c, scratch);
                samples.insert(samples.end(), chunk.begin(), chunk.end());
                EXPECT_GE(source->progress_after(c), progress);
                progress = source->progress_after(c);
            }
            EXPECT_EQ(progress, source->progress_total());
            ASSERT_EQ(samples, want);

            EXPECT_EQ(Test::read_all(*source, 3), want);
            ASSERT_TRUE(source->reopen().succeeded());
            EXPECT_EQ(Test::read_all(*source, 3), want);
        }
    }
}

// A PLINK job on each form writes the outputs of the data's PED text, in one piece and cut
// into chunks and blocks of every size on one to three threads. The data reaches every report and
// the columns of long alleles, and the symbols that recode one-character alleles.
TYPED_TEST(GenotypeSourceTest, JobWritesTheOutputsOfItsPedTextInEverySplit) {
    for (const bool long_alleles : {true, false}) {
        SCOPED_TRACE(long_alleles ? "long alleles" : "one-character alleles");
        const Data data = genotype_data::draw_data(
            1003, long_alleles ? genotype_data::mixed_alleles() : genotype_data::short_alleles());
        const std::string set = long_alleles ? "long" : "short";
        TempDir ped_dir;
        const brenn::PlinkParams ped =
            this->job(genotype_data::write_ped(ped_dir, data), set + "/ped");
        brenn::PlinkSummary want_summary;
        brenn::JobStatus st = brenn::run_plink_job(ped, &want_summary, {}, {1 << 20, 1});
        ASSERT_TRUE(st.succeeded()) << st.message();
        const auto want = plink_outputs(ped);
        EXPECT_EQ(want_summary.haplotype_snps, 2u);
        EXPECT_EQ(want_summary.heterozygous_snps, 1u);
        EXPECT_EQ(want_summary.high_missing_snps, 1u);
        EXPECT_EQ(want_summary.invariant_snps, 1u);
        EXPECT_NE(want.at("o.fasta").find('B'), std::string::npos);
        if (long_alleles) {
            EXPECT_EQ(want_summary.female_detected_snps, 1u);
            EXPECT_GT(want_summary.inferred_male_samples, 50u);
            EXPECT_NE(want.at("o_heterozygous_SNP_in_males.txt").find("\\id"), std::string::npos);
        } else {
            EXPECT_NE(want.at("o.fasta").find('-'), std::string::npos);
        }

        TempDir form_dir;
        const brenn::GenotypeInputs inputs = TypeParam::write(form_dir, data);
        brenn::PlinkSummary summary;
        const brenn::PlinkParams whole = this->job(inputs, set + "/whole");
        st = brenn::run_plink_job(whole, &summary, {}, {1 << 20, 1});
        ASSERT_TRUE(st.succeeded()) << st.message();
        EXPECT_EQ(plink_outputs(whole), want);
        EXPECT_EQ(summary.male_samples, want_summary.male_samples);
        EXPECT_EQ(summary.inferred_male_samples, want_summary.inferred_male_samples);
        EXPECT_EQ(summary.female_samples, want_summary.female_samples);
        EXPECT_EQ(summary.haplotype_snps, want_summary.haplotype_snps);
        EXPECT_EQ(summary.female_detected_snps, want_summary.female_detected_snps);
        EXPECT_EQ(summary.heterozygous_snps, want_summary.heterozygous_snps);
        EXPECT_EQ(summary.high_missing_snps, want_summary.high_missing_snps);
        EXPECT_EQ(summary.invariant_snps, want_summary.invariant_snps);
        for (std::size_t chunk : TypeParam::chunk_sizes()) {
            for (unsigned threads : {1u, 2u, 3u}) {
                const std::string run =
                    set + "/" + std::to_string(chunk) + "_" + std::to_string(threads);
                const brenn::PlinkParams p = this->job(inputs, run);
                const brenn::JobStatus s = brenn::run_plink_job(p, nullptr, {}, {chunk, threads});
                ASSERT_TRUE(s.succeeded()) << run << ": " << s.message();
                EXPECT_EQ(plink_outputs(p), want) << run;
            }
        }
    }
}

// A fault stops the job before any output exists, naming the file and, where there is one,
// the line (a BCF record has none: the message names the record).
TYPED_TEST(GenotypeSourceTest, FaultsNameFileAndLineAndWriteNothing) {
    for (const Fault& fault : TypeParam::faults()) {
        std::string written;
        for (const auto& [name, text] : fault.files)
            written += name + ": " + text + "|";
        SCOPED_TRACE(written);
        TempDir dir;
        for (const auto& [name, text] : fault.files)
            dir.write(name, text);
        const brenn::GenotypeInputs inputs = TypeParam::inputs(dir);
        brenn::PlinkParams p;
        p.isogg_file_path = dir.write("isogg.txt", "M1;100;A1a\n");
        p.genotypes = inputs;
        p.rdf_output_path = dir.file("out.rdf");
        p.output_base = dir.file("out");
        p.fasta_output_path = dir.file("out.fasta");
        p.run_log_path = dir.file("out.log");
        p.female_call_rate_threshold = 0.5;
        std::size_t inputs_written = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
            ++inputs_written;

        const brenn::JobStatus st = brenn::run_plink_job(p);
        ASSERT_FALSE(st.succeeded());
        EXPECT_EQ(st.file, dir.file(fault.faulty));
        EXPECT_EQ(st.line, fault.line);
        EXPECT_NE(st.reason.find(fault.reason), std::string::npos) << st.reason;
        EXPECT_EQ(st.kind, fault.kind) << st.message();
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
            ++files;
        EXPECT_EQ(files, inputs_written);  // the inputs only
    }
}

}  // namespace
