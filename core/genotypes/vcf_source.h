#pragma once

// VCF and BCF files (plain, bgzipped, or BCF) as a genotype source.
//
// A VCF is variant-major while the job reads sample after sample. Opening the file decodes it
// once, record by record, into a scratch copy on disk that holds the calls as allele indices
// (vcf_decoder.h): a record whose calls are all REF/REF, REF/ALT, ALT/ALT or missing (nearly
// every record of a Y data set) takes two bits per sample, like a .bed row; any other record (a
// second ALT, a half-missing call, ALT/REF order) takes two bytes per sample, one allele index
// each. This source then serves the passes their samples from that copy, by blocks of samples
// shared by the workers as from a .bed file (sample_blocks.h): when every record is narrow the
// blocks are turned as a .bed block is, and when every allele is one character too a sample is
// handed over as its codes (code_texts.h); otherwise it is written out as allele pairs of the
// REF/ALT texts.
//
// Cost: one parse of the VCF and a scratch file of samples x records / 4 bytes (30 MB for
// 40,000 samples x 3,000 SNPs; 375 MB for a biobank of 500,000 men on a 3,000-SNP array), and
// a second one as large, in which the first pass keeps its blocks for the second
// (kept_blocks.h).
// Memory holds, besides what decoding holds, the sample IDs, the allele texts and two blocks of
// samples (8 MiB each at most, one more while a worker finishes the old one): flat in the
// number of samples, never samples x records.
//
// A sample's sex comes from the sex file when it names the sample; otherwise it is 1 when every
// call it has is haploid (and it has one), else 0.

#include <memory>
#include <string>

#include "common/job_steps.h"
#include "genotypes/code_texts.h"
#include "genotypes/genotype_source.h"
#include "genotypes/open_source.h"
#include "genotypes/sample_blocks.h"
#include "genotypes/vcf_decoder.h"

namespace brenn {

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
    std::size_t pair_count() const override { return copy_.rows.size(); }
    std::size_t chunk_count() const override { return blocks_.chunk_count(); }
    unsigned long long progress_total() const override { return copy_.size; }
    unsigned long long progress_after(std::size_t chunk) const override {
        return blocks_.progress_after(chunk, copy_.size);
    }
    ChunkRead read_chunk(std::size_t index, SourceScratch& scratch,
                         const SampleVisitor& visit) const override;
    JobStatus read_snps(SnpList& snps) const override;
    // Every pass reads the scratch copy, which nothing else changes.
    JobStatus reopen() override { return JobStatus::ok(); }

  private:
    VcfSource() = default;
    void make_code_texts();
    void cut_into_blocks(std::size_t chunk_bytes);
    bool read_block(std::size_t first, std::size_t count, BlockBuffer& to) const;
    SampleRecord lead(std::size_t sample) const;
    ChunkRead read_mixed_chunk(std::size_t index, const BlockBuffer& block, SourceScratch& scratch,
                               const SampleVisitor& visit) const;

    std::string vcf_path_;
    VcfCopy copy_;
    // Blocks of samples read from the copy and shared by the workers: when every row is narrow
    // turned as a .bed block is (see read_code_columns), otherwise each row's share in turn.
    SampleBlocks blocks_;
    bool all_narrow_ = true;
    // The pair text of each two-bit code of each row (" 0 0" throughout for a wide row), and
    // the pair each stands for when every allele is one character; the longest pair list a
    // sample can have, wide rows included.
    CodeTexts texts_;
    std::size_t longest_pairs_ = 0;
};

}  // namespace brenn
