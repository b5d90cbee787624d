#pragma once

// Where the PLINK job's genotypes come from. A source hands the job its samples, each as a
// sample ID, a PLINK sex code and the sample's allele pairs, and the list of its SNPs (name and
// position); the job's two passes read every source the same way. A source is cut into chunks
// of consecutive samples that worker threads read at once, each with its own scratch space;
// the pass puts the chunks back in sample order, so a source may read in whatever order suits
// its file. Pairs are handed over as a PED line writes them after its sixth field (a
// separator before each allele): the PED file needs no copying, and the tally's fast path for
// one-byte alleles serves every source. A source that is not PED text writes each sample's
// pairs into its scratch space; what that costs is one line of text per sample at a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// One sample as a source hands it over; the views live until the visitor returns.
struct SampleRecord {
    std::string_view id;
    std::string_view sex;    // "1" male, "2" female, anything else: no sex annotation
    std::string_view pairs;  // e.g. " A A  0 0 G G": blank-separated alleles, two per SNP
};

// The SNPs of a source in pair order: names, base-pair positions and chromosome codes as
// text. A source without chromosome codes leaves `chromosomes` empty; every SNP then counts
// as one of chromosome Y.
struct SnpList {
    std::vector<std::string> names;
    std::vector<std::string> positions;
    std::vector<std::string> chromosomes;
};

// A worker's buffers, reused from chunk to chunk; what each holds is up to the source.
struct SourceScratch {
    std::vector<char> text;
    std::vector<unsigned char> block;
    std::size_t block_index = SIZE_MAX;  // which part of the file `block` holds, if any
    std::string pairs;
};

// How the reading of one chunk went.
struct ChunkRead {
    bool read_failed = false;
    std::size_t lines = 0;       // lines of the file this chunk spans (numbers later faults)
    std::size_t fault_line = 0;  // 1-based within the chunk; 0 for a fault without a line
    std::string fault;           // empty when the chunk was read to its end
};

// Called for each sample of a chunk in order; returns why the sample cannot be taken, or
// nothing.
using SampleVisitor = std::function<std::string(const SampleRecord&)>;

class GenotypeSource {
  public:
    virtual ~GenotypeSource() = default;

    // The file the samples are read from, named in messages, and its kind ("PED file").
    virtual const std::string& sample_file() const = 0;
    virtual const char* sample_file_kind() const = 0;

    // Allele pairs per sample.
    virtual std::size_t pair_count() const = 0;

    // The chunks, and how far through the work (in bytes of the file) the end of each is.
    virtual std::size_t chunk_count() const = 0;
    virtual unsigned long long progress_total() const = 0;
    virtual unsigned long long progress_after(std::size_t chunk) const = 0;

    // Hands the samples of chunk `index` to `visit`, in order, until it returns a reason.
    // Several threads may read chunks at once, each with scratch space of its own.
    virtual ChunkRead read_chunk(std::size_t index, SourceScratch& scratch,
                                 const SampleVisitor& visit) const = 0;

    // The SNP list, one entry per allele pair.
    virtual JobStatus read_snps(SnpList& snps) const = 0;

    // Opens the sample file once more for the second pass, whose chunks must be those of the
    // first; a file that has changed in between is found by the pass.
    virtual JobStatus reopen() = 0;
};

}  // namespace brenn
