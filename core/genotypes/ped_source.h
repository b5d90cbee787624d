#pragma once

// PED/MAP text as a genotype source. The PED file is cut into chunks of whole lines
// (LineChunkFile) and each line is handed over as it stands: the pairs are a view into the
// read buffer, nothing is copied. Blank lines are skipped and are not samples. The first
// non-blank line is read once on opening, for the number of allele pairs every line must
// hold; the shape of the other lines is checked by the pass that reads them.

#include <memory>
#include <string>

#include "common/line_chunks.h"
#include "genotypes/genotype_source.h"

namespace brenn {

class PedSource : public GenotypeSource {
  public:
    // Opens the PED file and reads its first sample line; the status names the file and the
    // line when it cannot be read, is malformed or holds no sample line.
    static JobStatus open(const std::string& ped_path, const std::string& map_path,
                          std::size_t chunk_bytes, std::unique_ptr<GenotypeSource>& source);

    const std::string& sample_file() const override { return ped_path_; }
    const char* sample_file_kind() const override { return "PED file"; }
    std::size_t pair_count() const override { return pairs_; }
    std::size_t chunk_count() const override { return file_.chunk_count(); }
    unsigned long long progress_total() const override { return file_.size(); }
    unsigned long long progress_after(std::size_t chunk) const override;
    ChunkRead read_chunk(std::size_t index, SourceScratch& scratch,
                         const SampleVisitor& visit) const override;
    JobStatus read_snps(SnpList& snps) const override;
    std::vector<std::size_t> sample_lines(const std::vector<std::uint64_t>& samples) const override;
    JobStatus reopen() override;

  private:
    PedSource(std::string ped_path, std::string map_path, std::size_t chunk_bytes)
        : ped_path_(std::move(ped_path)),
          map_path_(std::move(map_path)),
          chunk_bytes_(chunk_bytes) {}
    JobStatus read_pair_count();

    std::string ped_path_;
    std::string map_path_;
    std::size_t chunk_bytes_;
    LineChunkFile file_;
    unsigned long long first_size_ = 0;
    std::size_t pairs_ = 0;
};

// Splits a PED line into its sample record: field 2 is the ID, field 5 the sex code, the
// pairs start after field 6. False when the line has fewer than six fields (`fields` then
// holds how many it has).
bool ped_sample_record(std::string_view line, SampleRecord& record, std::size_t& fields);

}  // namespace brenn
