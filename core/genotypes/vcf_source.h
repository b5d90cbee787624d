#pragma once

// VCF and BCF files (plain, bgzipped, or BCF) as a genotype source, read through htslib.
//
// A VCF is variant-major while the job reads sample after sample. Opening the file decodes
// it once, record by record, into a scratch copy on disk that holds the calls as allele
// indices: a record whose calls are all REF/REF, REF/ALT, ALT/ALT or missing (nearly every
// record of a Y data set) takes two bits per sample, like a .bed row; any other record (a
// second ALT, a half-missing call, ALT/REF order) takes two bytes per sample, one allele index
// each. The chunks are then read back from that copy by blocks of samples shared by the
// workers, as from a .bed file: when every record is narrow and every allele one character,
// a sample is handed over as its codes, otherwise written out as allele pairs of the REF/ALT
// texts.
//
// The lines of a VCF text file are read by htslib on a thread of their own (which inflates a
// bgzipped file too) and decoded by our own reader when they have the usual shape
// (vcf_text_line.h), by htslib's parser otherwise; BCF records by htslib.
//
// Cost: one parse of the VCF and a scratch file of samples x records / 4 bytes (30 MB for
// 40,000 samples x 3,000 SNPs; 375 MB for a biobank of 500,000 men on a 3,000-SNP array), and
// a second one as large, in which the first pass keeps its blocks for the second
// (kept_blocks.h).
// Memory holds one record's calls, three batches of about a megabyte of VCF lines, the sample
// IDs, the allele texts and two blocks of samples (8 MiB each at most, one more while a worker
// finishes the old one): flat in the number of samples, never samples x records.
//
// What a call becomes: a haploid call "1" is the pair "ALT ALT" and "." is "0 0"; a diploid
// call keeps its two alleles in order ("0/." is "REF 0"). Records with a symbolic allele
// ("<DEL>", "*", breakends) are skipped and counted. FILTER is not read. The SNP name is the
// ID column, or CHROM:POS when it is "."; the position is POS. A sample's sex comes from the
// sex file when it names the sample; otherwise it is 1 when every call it has is haploid (and
// it has one), else 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/job_steps.h"
#include "common/shared_blocks.h"
#include "genotypes/genotype_source.h"
#include "genotypes/kept_blocks.h"
#include "genotypes/open_source.h"

namespace brenn {

// How the lines of a VCF text file are read: by our own reader where a line has the usual
// shape and by htslib otherwise, or by htslib throughout. Both make the same source; the
// second is there for the tests and the fuzz harness that compare the two.
enum class VcfLines { fast_where_usual, htslib_only };

class VcfSource : public GenotypeSource {
  public:
    // Reads the header and every record into the scratch copy, and the sex file when
    // `sex_file_path` is not empty; the status names the file (and line or record) that is
    // wrong. `notes` counts the skipped records and the sex-file IDs no sample has. The
    // decoding is the current step of `steps`: it hears how far decoding has come (bytes of
    // the file as it lies on disk), and a cancel request stops it with a cancelled status.
    static JobStatus open(const std::string& vcf_path, const std::string& sex_file_path,
                          const ScanSettings& scan, std::unique_ptr<GenotypeSource>& source,
                          SourceNotes& notes, JobSteps* steps = nullptr,
                          VcfLines lines = VcfLines::fast_where_usual);
    ~VcfSource() override;
    VcfSource(const VcfSource&) = delete;
    VcfSource& operator=(const VcfSource&) = delete;

    const std::string& sample_file() const override { return vcf_path_; }
    const char* sample_file_kind() const override { return "VCF file"; }
    std::size_t pair_count() const override { return rows_.size(); }
    std::size_t chunk_count() const override;
    unsigned long long progress_total() const override { return copy_size_; }
    unsigned long long progress_after(std::size_t chunk) const override;
    ChunkRead read_chunk(std::size_t index, SourceScratch& scratch,
                         const SampleVisitor& visit) const override;
    JobStatus read_snps(SnpList& snps) const override;
    // Every pass reads the scratch copy, which nothing else changes.
    JobStatus reopen() override { return JobStatus::ok(); }

    // CHROM of every SNP, in pair order.
    const std::vector<std::string>& chromosomes() const { return chromosomes_; }

  private:
    struct Sample {
        std::uint32_t id_begin, id_size;
        char sex;
    };
    // Where a record's calls are in the scratch copy, and its alleles in `alleles_`.
    struct Row {
        unsigned long long offset;
        std::uint32_t first_allele;
        bool wide;  // two bytes per sample instead of two bits
    };
    class Decoder;

    VcfSource() = default;
    std::size_t block_bytes_of(const Row& row, std::size_t count) const;
    void index_pair_texts();
    void make_coded_pairs();
    std::size_t block_count() const;
    bool load_block(std::size_t block, BlockBuffer& to) const;
    bool read_block(std::size_t block, BlockBuffer& to) const;
    ChunkRead read_narrow_chunk(std::size_t index, const BlockBuffer& block, SourceScratch& scratch,
                                const SampleVisitor& visit) const;
    ChunkRead read_mixed_chunk(std::size_t index, const BlockBuffer& block, SourceScratch& scratch,
                               const SampleVisitor& visit) const;

    std::string vcf_path_;
    int copy_fd_ = -1;
    unsigned long long copy_size_ = 0;
    std::size_t chunk_samples_ = 4;  // a multiple of four
    std::size_t block_samples_ = 4;  // a multiple of chunk_samples_
    // Blocks of samples read from the copy and shared by the workers: when every row is narrow
    // turned as a .bed block is (see read_code_columns), otherwise each row's share in turn.
    mutable SharedBlocks blocks_;
    mutable KeptBlocks kept_;  // the first pass's blocks, for the second
    bool all_narrow_ = true;
    // When every row is narrow and every allele one character, samples are handed over as
    // codes, with the pair each code stands for.
    bool coded_ready_ = false;
    CodedPairs coded_;
    std::string sample_text_;  // the IDs, end to end
    std::vector<Sample> samples_;
    SnpList snps_;
    std::vector<std::string> chromosomes_;
    std::vector<std::string> alleles_;
    std::vector<Row> rows_;
    // The pair text of each two-bit code of each row (" A A", " 0 0", " A G", " G G"), end to
    // end: row r's code c is [pair_at_[5r + c], pair_at_[5r + c + 1]); and the longest pair
    // list a sample can have.
    std::string pair_text_;
    std::vector<std::uint32_t> pair_at_;
    std::size_t longest_pairs_ = 0;
};

}  // namespace brenn
