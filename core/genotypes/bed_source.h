#pragma once

// PLINK binary trios (.bed, .bim, .fam) as a genotype source. The .bed file is SNP-major: after
// three magic bytes, one row of 2-bit codes per SNP, four samples to a byte, low bits first,
// each row padded to whole bytes. The passes want samples in order, so the file is read by
// blocks of consecutive samples that the workers share (see sample_blocks.h and
// code_rows.h): a block's share of every row, turned so that the four samples of a byte have
// their codes at every SNP in one run. When every allele is one character, each sample is
// handed over as its codes with a table of the pair each code stands for (" A1 A1", " 0 0",
// " A1 A2", " A2 A2", the text `plink --recode` writes); otherwise its calls are written out as
// that text, from a table made once per SNP (code_texts.h). Either way the passes meet exactly the
// PED line PLINK would write: the alleles are met in the same order, and every output equals that
// of the PED route byte for byte.
//
// A chunk spans about as many calls as a PED chunk of the same size holds bytes, so the
// passes' products per chunk stay as small as on PED text; a block holds up to 32 chunks and
// at most 8 MiB, so that the reads are few (consecutive rows are read in one go while that
// reads at most eight times the bytes needed). Memory: two blocks (and one more while a worker
// finishes the old one), per worker four samples' codes or one sample's text, the .bim alleles
// and the .fam IDs; never samples x SNPs. Time: each block is read from the .bed file and
// turned once, in the first pass, the next one ahead while the workers read the current one;
// the second pass reads the blocks the first one kept, in one read each (kept_blocks.h).
// Disk: that scratch copy, about as large as the .bed file.

#include <cstddef>
#include <memory>
#include <string>

#include "genotypes/code_texts.h"
#include "genotypes/genotype_source.h"
#include "genotypes/plink_binary_tables.h"
#include "genotypes/sample_blocks.h"

namespace brenn {

class BedSource : public GenotypeSource {
  public:
    // Reads the .fam and .bim files and checks the .bed file's magic bytes and its size
    // against them; the status names the file (and line) that is wrong. `chunk_bytes` sets
    // how many calls a chunk spans.
    static JobStatus open(const std::string& bed_path, const std::string& bim_path,
                          const std::string& fam_path, std::size_t chunk_bytes,
                          std::unique_ptr<GenotypeSource>& source);
    ~BedSource() override;
    BedSource(const BedSource&) = delete;
    BedSource& operator=(const BedSource&) = delete;

    const std::string& sample_file() const override { return bed_path_; }
    const char* sample_file_kind() const override { return ".bed file"; }
    std::size_t pair_count() const override { return bim_.snps.names.size(); }
    std::size_t chunk_count() const override { return blocks_.chunk_count(); }
    unsigned long long progress_total() const override { return file_size_; }
    unsigned long long progress_after(std::size_t chunk) const override {
        return blocks_.progress_after(chunk, file_size_);
    }
    ChunkRead read_chunk(std::size_t index, SourceScratch& scratch,
                         const SampleVisitor& visit) const override;
    JobStatus read_snps(SnpList& snps) const override;
    const std::string& sample_list_file() const override { return fam_path_; }
    std::vector<std::size_t> sample_lines(const std::vector<std::uint64_t>& samples) const override;
    JobStatus reopen() override;

  private:
    BedSource() = default;
    JobStatus open_bed();
    void make_code_texts();

    std::string bed_path_;
    std::string fam_path_;
    int fd_ = -1;
    unsigned long long file_size_ = 0;
    std::size_t row_bytes_ = 0;  // ceil(samples / 4)
    SampleBlocks blocks_;
    FamSamples fam_;
    BimSnps bim_;
    // The text of each code at each SNP, and the pair each stands for when every allele is one
    // character.
    CodeTexts texts_;
};

}  // namespace brenn
