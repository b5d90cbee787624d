#pragma once

// The samples of an SNP-major file (a .bed file, the VCF source's scratch copy of its calls) as
// the passes read them: cut into chunks of consecutive samples for the workers, and into blocks
// of several chunks for the reads. Every row of such a file holds every sample, so a block is
// read as its share of every row, which costs a read per row or a read spanning several rows:
// the fewer blocks, the fewer reads. A block is read once per pass by whichever worker asks for
// it first, the next one ahead on a thread of its own while the workers read the current one
// (shared_blocks.h); the first pass keeps every block in a scratch file, and the second reads it
// back in one read of exactly its bytes (kept_blocks.h). Both sources read their samples this
// way, so it is written once, here; what a block holds and how it is read from the file are the
// source's.
//
// A chunk spans a multiple of four samples, so that it starts at a whole byte of a row of
// two-bit codes; a block holds up to 32 chunks and at most 8 MiB. Memory: two blocks, and one
// more while a worker finishes the old one.

#include <cstddef>
#include <functional>

#include "common/shared_blocks.h"
#include "genotypes/kept_blocks.h"

namespace brenn {

class SampleBlocks {
  public:
    // Fills `to` with the block of the `count` samples from sample `first` (a multiple of four),
    // read from the file; false when it cannot be read.
    using Read = std::function<bool(std::size_t first, std::size_t count, BlockBuffer& to)>;

    SampleBlocks() = default;
    SampleBlocks(const SampleBlocks&) = delete;
    SampleBlocks& operator=(const SampleBlocks&) = delete;

    // Cuts `samples` samples into chunks of `chunk_samples` (a multiple of four), a chunk's
    // share of the rows being `chunk_bytes` bytes, and into blocks of as many chunks as fit.
    // `read` reads a block from the file. Forgets the blocks of an earlier cut.
    void reset(std::size_t samples, std::size_t chunk_samples, std::size_t chunk_bytes, Read read);

    std::size_t chunk_count() const;
    std::size_t first_sample(std::size_t chunk) const { return chunk * chunk_samples_; }
    std::size_t sample_count(std::size_t chunk) const;
    std::size_t block_samples() const { return block_samples_; }

    // How far through `total` the end of chunk `chunk` is, in proportion to the samples.
    unsigned long long progress_after(std::size_t chunk, unsigned long long total) const;

    // The block that holds chunk `chunk`, kept whole for the second pass; null when it cannot
    // be read.
    SharedBlocks::Block whole_block(std::size_t chunk) const;

    // Chunk `chunk`'s share of its block when the block holds `rows` rows of two-bit codes
    // turned (see read_code_columns): one run of bytes, which the worker that asks keeps for
    // the second pass. A null block when it cannot be read.
    struct TurnedShare {
        SharedBlocks::Block block;
        const unsigned char* columns = nullptr;
    };
    TurnedShare turned_share(std::size_t chunk, std::size_t rows) const;

    // Forgets every block once a block being read ahead is read: before the file is closed or
    // opened anew. What the first pass kept stays.
    void clear() { blocks_.clear(); }

  private:
    std::size_t block_count() const;
    std::size_t chunks_per_block() const { return block_samples_ / chunk_samples_; }
    SharedBlocks::Block block_of(std::size_t chunk) const;

    std::size_t samples_ = 0;
    std::size_t chunk_samples_ = 4;  // a multiple of four
    std::size_t block_samples_ = 4;  // a multiple of chunk_samples_
    SharedBlocks::Load load_;        // from the kept copy, else from the file
    mutable SharedBlocks blocks_;
    mutable KeptBlocks kept_;  // the first pass's blocks, for the second
};

}  // namespace brenn
