// VCF and BCF genotypes: what each kind of call becomes, the sex of each sample, the same
// samples and outputs from plain, bgzipped and BCF files of calls only VCF can hold (a second
// ALT, half-missing calls, symbolic alleles), cancelling the decoding, and our own line reader
// against htslib's. The faults that stop a job, with those of every other source, are in
// genotype_source_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "formats/sex_file.h"
#include "genotype_data.h"
#include "genotypes/open_source.h"
#include "genotypes/vcf_source.h"
#include "jobs/genotype_steps.h"
#include "jobs/plink_job.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Five samples: H1 and H2 have haploid calls only, D1 diploid homozygous ones (as PLINK writes
// men), F1 a heterozygous one, N1 none. Records 3 and 5 carry a symbolic allele; record 1 has
// a FILTER that is not used; the last one has no ALT.
const char* const kVcf =
    "##fileformat=VCFv4.2\n"
    "##contig=<ID=Y>\n"
    "##FILTER=<ID=LowQual,Description=\"low\">\n"
    "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
    "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tH1\tH2\tD1\tF1\tN1\n"
    "Y\t100\trs1\tA\tG\t.\tLowQual\t.\tGT\t0\t1\t1/1\t0/1\t./.\n"
    "Y\t200\t.\tC\tT,G\t.\t.\t.\tGT\t2\t.\t0|2\t1/0\t.\n"
    "Y\t300\trs3\tA\t<DEL>\t.\t.\t.\tGT\t0\t1\t1/1\t0/1\t./.\n"
    "Y\t400\trs4\tAT\tA\t.\t.\t.\tGT\t1\t0\t0/.\t./.\t./.\n"
    "Y\t500\trs5\tT\t*\t.\t.\t.\tGT\t0\t1\t1/1\t0/1\t./.\n"
    "Y\t600\trs6\tG\t.\t.\t.\t.\tGT\t0\t.\t0/0\t./.\t.\n";

struct Sample {
    std::string id, sex, pairs;
    bool operator==(const Sample&) const = default;
};

const std::vector<Sample> kSamples = {
    {"H1", "1", " A A G G A A G G"},    // haploid: one allele stands for both
    {"H2", "1", " G G 0 0 AT AT 0 0"},  // "." is missing; missing calls leave the sex alone
    {"D1", "0", " G G C G AT 0 G G"},   // second ALT; half-missing keeps its order
    {"F1", "0", " A G T C 0 0 0 0"},    // ALT/REF order kept
    {"N1", "0", " 0 0 0 0 0 0 0 0"},    // no call: no sex
};

// The same fixture as plain VCF, bgzipped VCF and BCF.
std::vector<std::string> three_forms(const TempDir& dir, const std::string& text) {
    const std::string vcf = dir.write("calls.vcf", text);
    genotype_data::convert_vcf(vcf, dir.file("calls.vcf.gz"), "wz");
    genotype_data::convert_vcf(vcf, dir.file("calls.bcf"), "wb");
    return {vcf, dir.file("calls.vcf.gz"), dir.file("calls.bcf")};
}

std::vector<Sample> read_all(const brenn::GenotypeSource& source) {
    std::vector<Sample> samples;
    brenn::SourceScratch scratch;
    std::string text;
    for (std::size_t c = 0; c < source.chunk_count(); ++c) {
        const brenn::ChunkRead read =
            source.read_chunk(c, scratch, [&](const brenn::SampleRecord& r) {
                samples.push_back({std::string(r.id), std::string(r.sex),
                                   std::string(brenn::pair_text(r, text))});
                return std::string();
            });
        EXPECT_FALSE(read.read_failed);
    }
    return samples;
}

brenn::PlinkParams vcf_job(const TempDir& dir, const std::string& vcf, const std::string& out) {
    brenn::PlinkParams p;
    p.isogg_file_path = dir.write("isogg.txt", "M1;100;A1a\n");
    p.genotypes.format = brenn::GenotypeFormat::Vcf;
    p.genotypes.genotype_file_path = vcf;
    p.rdf_output_path = dir.file(out + ".rdf");
    p.output_base = dir.file(out);
    p.fasta_output_path = dir.file(out + ".fasta");
    p.run_log_path = dir.file(out + ".log");
    p.female_call_rate_threshold = 0.5;
    return p;
}

TEST(VcfSource, CallsBecomeAllelePairsInEveryForm) {
    TempDir dir;
    for (const std::string& path : three_forms(dir, kVcf)) {
        SCOPED_TRACE(path);
        // Chunks of four samples: the fifth sample starts a second chunk.
        brenn::ScanSettings scan;
        scan.chunk_bytes = 1;
        std::unique_ptr<brenn::GenotypeSource> source;
        brenn::SourceNotes notes;
        const brenn::JobStatus st = brenn::VcfSource::open(path, "", scan, source, notes);
        ASSERT_TRUE(st.succeeded()) << st.message();
        EXPECT_EQ(source->chunk_count(), 2u);
        EXPECT_EQ(notes.skipped_symbolic_records, 2u);
        EXPECT_EQ(read_all(*source), kSamples);
        brenn::SnpList snps;
        ASSERT_TRUE(source->read_snps(snps).succeeded());
        EXPECT_EQ(snps.names, (std::vector<std::string>{"rs1", "Y:200", "rs4", "rs6"}));
        EXPECT_EQ(snps.positions, (std::vector<std::string>{"100", "200", "400", "600"}));
    }
}

TEST(VcfSource, SexFileOverridesThePloidyRuleAndCountsUnknownIds) {
    TempDir dir;
    const std::string vcf = dir.write("calls.vcf", kVcf);
    const std::string sex = dir.write("sex.txt", "# ID SEX\nF1 2\n\nH2 0\nX9 1\n");
    std::unique_ptr<brenn::GenotypeSource> source;
    brenn::SourceNotes notes;
    ASSERT_TRUE(brenn::VcfSource::open(vcf, sex, {}, source, notes).succeeded());
    EXPECT_EQ(notes.unknown_sex_file_ids, 1u);
    std::string sexes;
    for (const Sample& s : read_all(*source))
        sexes += s.sex;
    EXPECT_EQ(sexes, "10020");  // H1 by its haploid calls, H2 and F1 by the file
}

TEST(VcfSource, PlainBgzippedAndBcfGiveTheSameOutputs) {
    TempDir dir;
    const std::vector<std::string> forms = three_forms(dir, kVcf);
    const std::vector<std::string> outputs = {".rdf",
                                              ".fasta",
                                              ".log",
                                              "_SNP_in_females.txt",
                                              "_heterozygous_SNP_in_males.txt",
                                              "_missing_SNP_in_males.txt",
                                              "_invariant_SNP_in_males.txt"};
    for (std::size_t f = 0; f < forms.size(); ++f) {
        brenn::PlinkParams p = vcf_job(dir, forms[f], "out" + std::to_string(f));
        p.infer_sex = true;
        brenn::PlinkSummary summary;
        const brenn::JobStatus st = brenn::run_plink_job(p, &summary);
        ASSERT_TRUE(st.succeeded()) << st.message();
        EXPECT_EQ(summary.skipped_symbolic_records, 2u);
        EXPECT_EQ(summary.male_samples, 2u);
        for (const std::string& o : outputs)
            EXPECT_EQ(read_file(dir.file("out" + std::to_string(f) + o)),
                      read_file(dir.file("out0" + o)))
                << o;
    }
    // The two haploid men; the other three are inferred female and call rs1, so the indel
    // rs4 (AT/A) is the one haplotype SNP, its symbols those of a deletion and an insertion.
    EXPECT_EQ(read_file(dir.file("out0.fasta")), ">H1\n-\n>H2\nB\n");
}

// Decoding is most of a VCF run, so a cancel is honoured while the records are read: the job
// ends cancelled before the first pass has read a sample and before any output exists.
// A compressed file without its BGZF end-of-file block, and a BCF file that ends inside a
// record, are refused naming the file; whole files of the same calls are read.
TEST(VcfSource, FilesCutShortAreRefused) {
    TempDir dir;
    const std::vector<std::string> forms = three_forms(dir, kVcf);
    const std::string plain_bcf = dir.file("plain.bcf");
    genotype_data::convert_vcf(forms[0], plain_bcf, "wbu");
    const auto cut = [&](const std::string& from, std::size_t bytes) {
        const std::string to = from + ".cut";
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(to, std::filesystem::file_size(from) - bytes);
        return to;
    };
    const struct {
        std::string path;
        const char* message;  // nullptr: read
    } cases[] = {
        {forms[1], nullptr},
        {plain_bcf, nullptr},
        {cut(forms[1], 28),
         ": the file is cut short: its BGZF end-of-file block is missing (bgzip and bcftools end "
         "every file with one)"},
        {cut(forms[2], 28),
         ": the file is cut short: its BGZF end-of-file block is missing (bgzip and bcftools end "
         "every file with one)"},
        {cut(plain_bcf, 5),
         ": record 6: this BCF record cannot be read: the file ends inside it or it is damaged "
         "(htslib refuses it)"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<brenn::GenotypeSource> source;
        brenn::SourceNotes notes;
        const brenn::JobStatus st = brenn::VcfSource::open(c.path, "", {}, source, notes);
        if (c.message == nullptr) {
            EXPECT_TRUE(st.succeeded()) << st.message();
        } else {
            EXPECT_EQ(st.kind, brenn::JobStatus::Kind::Malformed) << c.path;
            EXPECT_EQ(st.message(), c.path + c.message);
        }
    }
}

TEST(VcfSource, CancelStopsTheDecodingAndWritesNothing) {
    TempDir dir;
    const brenn::PlinkParams p = vcf_job(dir, dir.write("calls.vcf", kVcf), "out");
    int passes_reported = 0;  // the decoding step reports that it began
    brenn::JobControl control(
        [&](const brenn::JobProgress& q) { passes_reported += q.step != brenn::kDecodingStep; });
    // The request comes once the records are being read (the step has its measure then).
    bool asked_while_reading = false;
    control.set_boundary_hook([&](const brenn::JobProgress& at) {
        if (at.step == brenn::kDecodingStep && at.total > 0) {
            asked_while_reading = true;
            control.request_cancel();
        }
    });
    const brenn::JobStatus st = brenn::run_plink_job(p, nullptr, &control);
    EXPECT_TRUE(asked_while_reading);
    EXPECT_TRUE(st.was_cancelled()) << st.message();
    EXPECT_EQ(st.reason, "nothing was written");
    EXPECT_EQ(passes_reported, 0);
    for (const std::string& f : {p.rdf_output_path, p.fasta_output_path, p.run_log_path})
        EXPECT_FALSE(std::filesystem::exists(f)) << f;
}

// Everything a VCF source holds after opening, or the fault that stopped it.
struct Decoded {
    std::string fault;  // the whole message, file and line included
    brenn::JobStatus::Kind kind = brenn::JobStatus::Kind::Ok;
    std::size_t skipped = 0;
    std::vector<Sample> samples;
    std::vector<std::string> names, positions, chromosomes;
    bool operator==(const Decoded&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Decoded& d) {
        out << (d.fault.empty() ? "decoded" : d.fault) << "; " << d.samples.size() << " samples";
        for (std::size_t i = 0; i < d.samples.size() && i < 3; ++i)
            out << " [" << d.samples[i].id << ' ' << d.samples[i].sex << d.samples[i].pairs << ']';
        return out << "; " << d.names.size() << " SNPs, skipped " << d.skipped;
    }
};

Decoded decode(const std::string& path, brenn::VcfLines lines, unsigned threads) {
    brenn::ScanSettings scan;
    scan.chunk_bytes = 1;
    scan.threads = threads;
    std::unique_ptr<brenn::GenotypeSource> source;
    brenn::SourceNotes notes;
    Decoded d;
    const brenn::JobStatus st =
        brenn::VcfSource::open(path, "", scan, source, notes, nullptr, lines);
    if (!st.succeeded()) {
        d.fault = st.message();
        d.kind = st.kind;
        return d;
    }
    d.skipped = notes.skipped_symbolic_records;
    d.samples = read_all(*source);
    brenn::SnpList snps;
    EXPECT_TRUE(source->read_snps(snps).succeeded());
    d.names = snps.names;
    d.positions = snps.positions;
    d.chromosomes = snps.chromosomes;
    return d;
}

// Lines of the usual shape are read by the decoder's own reader, all others by htslib: each
// file decodes the same, or fails with the same message, whichever way its lines are read,
// and whether they are read ahead on a thread of their own or not.
TEST(VcfSource, OwnLineReaderDecodesAsHtslibDoes) {
    const std::string head =
        "##fileformat=VCFv4.2\n"
        "##contig=<ID=Y>\n"
        "##FILTER=<ID=LowQual,Description=\"low\">\n"
        "##INFO=<ID=PR,Number=0,Type=Flag,Description=\"provisional\">\n"
        "##INFO=<ID=DP,Number=1,Type=Integer,Description=\"depth\">\n"
        "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
        "##FORMAT=<ID=AD,Number=R,Type=Integer,Description=\"depths\">\n"
        "##FORMAT=<ID=DP,Number=1,Type=Integer,Description=\"depth\">\n"
        "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tS1\tS2\tS3\n";
    const std::string usual =
        "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1\t.\n"
        "Y\t200\t.\tC\tT,G\t50\tPASS\tPR\tGT\t2\t0|2\t./.\n"      // multi-ALT, ID "."
        "Y\t300\trs3\tAT\tA\t.\tLowQual\t.\tGT\t1/0\t0/.\t.|.\n"  // a wide record
        "Y\t400\trs4\tG\t.\t.\t.\tPR\tGT\t0\t0/0\t.\n"            // no ALT
        "Y\t500\trs5\tA\t<DEL>\t.\t.\t.\tGT\t0\t1\t.\n"           // skipped
        "Y\t600\trs6\tT\tC\t.\tPASS;LowQual\tPR\tGT\t1\t1|1\t0\n";
    struct Case {
        std::string text;
        bool fails;
    };
    std::vector<Case> cases = {
        {head + usual, false},
        // Lines the decoder's reader leaves to htslib, which reads them.
        {head + usual + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT:DP\t0:5\t1:3\t.:.\n", false},
        {head + "Y\t700\trs7\tA\tG\t.\t.\t.\tAD:GT\t5,0:0\t0,3:1\t.:.\n" + usual, false},
        {head + "Y\t700\trs7\tA\tG\t.\t.\t.\t.\t.\t.\t.\n" + usual, false},
        {head + "Y\t700\trs7\tA\tG\t.\t.\t.\n" + usual, false},
        {head + "Y\t700\trs7\tA\tC,G,T,AC,AG,AT,CA,CC,CG,CT\t.\t.\t.\tGT\t10\t0/9\t1\n", false},
        {head + "Y\t0700\trs7\tA\tG\t.\t.\t.\tGT\t0\t1\t.\n" + usual, false},
        {head + "Y\t700\trs7\tA\tG\t.\t.\tDP=7;PR\tGT\t0\t1\t.\n" + usual, false},
        {head + "Y\t700\trs7\tA\tG\t.\tq10\tXX\tGT\t0\t1\t.\n" + usual, false},
        {head + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t1\t.\t1\n" + usual, false},
        {head + "Y\t700\trs7\tA\tG,\t.\t.\t.\tGT\t0\t1\t.\n" + usual, false},  // "G" and "."
        {head + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t1\t.\t\n" + usual, false},
        {head + "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1\t.\r\n" + usual, false},
        {head + "chrY\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t1\t.\n"  // an undeclared contig,
                "chrY\t800\t.\tA\tG\t.\t.\t.\tGT\t0\t1\t.\n",   // then declared by htslib
         false},
        {"##fileformat=VCFv4.2\n#"
         "CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tS1\tS2\tS3\n" +
             usual,  // neither contig nor GT declared
         false},
        {"##fileformat=VCFv4.2\n##FORMAT=<ID=GT,Number=1,Type=Integer,Description=\"odd\">\n"
         "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tS1\tS2\tS3\n" +
             usual,
         true},  // htslib reads a GT of Type=Integer as numbers, and "1/0" is none
        // Faults, told in htslib's words or ours.
        {head + usual + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t1\n", true},
        {head + usual + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t0/x\t.\n", true},
        {head + usual + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t2\t.\n", true},
        {head + usual + "Y\t700\trs7\tA\t.\t.\t.\t.\tGT\t0\t1\t.\n", true},
        {head + usual + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t0/0/1\t.\n", true},
        {head + usual + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t1\t.:5\n", true},
        {head + usual + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t1\t\n", true},
        // Several IDs: the first names the SNP; a control byte in an ID stops the job.
        {head + usual + "Y\t700\trs7;rs8\tA\tG\t.\t.\t.\tGT\t0\t1\t.\n", false},
        {head + usual + "Y\t700\trs\x01\tA\tG\t.\t.\t.\tGT\t0\t1\t.\n", true},
    };
    // Lines read ahead come in batches of about a megabyte: a fault a few batches in is told
    // with its own line number.
    std::string many = head;
    const std::string quality(1000, '5');  // a long column that is not kept
    for (int i = 1; i <= 2500; ++i)
        many += "Y\t" + std::to_string(i) + "\t.\tA\tG\t" + quality + "\t.\t.\tGT\t0\t1\t.\n";
    cases.push_back({many, false});
    cases.push_back({many + "Y\t700\trs7\tA\tG\t.\t.\t.\tGT\t0\t0/x\t.\n", true});
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 2000));
        const std::string path = dir.write("calls.vcf", c.text);
        const Decoded own = decode(path, brenn::VcfLines::fast_where_usual, 2);
        EXPECT_EQ(own, decode(path, brenn::VcfLines::htslib_only, 1));
        EXPECT_EQ(!own.fault.empty(), c.fails) << own.fault;
        EXPECT_EQ(own.kind,
                  c.fails ? brenn::JobStatus::Kind::Malformed : brenn::JobStatus::Kind::Ok)
            << own.fault;
    }
}

}  // namespace
