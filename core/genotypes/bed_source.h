#pragma once

// PLINK binary trios (.bed, .bim, .fam) as a genotype source. The .bed file is SNP-major: one
// row of 2-bit codes per SNP, four samples to a byte, low bits first. A chunk is a block of
// samples whose share of every row is read with one pread per SNP (about 1 MiB in all), and
// each sample's pairs are then written out as text ("A1 A1", "A1 A2", "A2 A2" or "0 0", the
// way `plink --recode` writes them), so the passes meet exactly the PED file that PLINK would
// write. Memory: the block and one sample's pairs per worker, the .bim alleles and the .fam
// IDs; never samples x SNPs.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "genotypes/genotype_source.h"

namespace brenn {

class BedSource : public GenotypeSource {
  public:
    // Reads the .fam and .bim files and checks the .bed file's magic bytes and size; the
    // status names the file (and line) that is wrong.
    static JobStatus open(const std::string& bed_path, const std::string& bim_path,
                          const std::string& fam_path, std::size_t block_bytes,
                          std::unique_ptr<GenotypeSource>& source);
    ~BedSource() override;

    const std::string& sample_file() const override { return bed_path_; }
    const char* sample_file_kind() const override { return ".bed file"; }
    std::size_t pair_count() const override { return snps_.names.size(); }
    std::size_t chunk_count() const override;
    unsigned long long progress_total() const override { return file_size_; }
    unsigned long long progress_after(std::size_t chunk) const override;
    ChunkRead read_chunk(std::size_t index, SourceScratch& scratch,
                         const SampleVisitor& visit) const override;
    JobStatus read_snps(SnpList& snps) const override;
    JobStatus reopen() override { return JobStatus::ok(); }

  private:
    BedSource() = default;

    std::string bed_path_;
    int fd_ = -1;
    unsigned long long file_size_ = 0;
    std::size_t row_bytes_ = 0;      // ceil(samples / 4)
    std::size_t block_samples_ = 4;  // samples per chunk, a multiple of four
    std::string sample_text_;        // IDs and sex codes, end to end
    struct Sample {
        std::size_t id_begin, id_size, sex_begin, sex_size;
    };
    std::vector<Sample> samples_;
    SnpList snps_;
    std::vector<std::string> allele1_;
    std::vector<std::string> allele2_;
};

}  // namespace brenn
