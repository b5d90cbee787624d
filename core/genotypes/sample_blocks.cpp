#include "genotypes/sample_blocks.h"

#include <algorithm>
#include <utility>

namespace brenn {

namespace {

// How much of the file a block holds at most: the fewer blocks, the fewer reads, and the workers
// share them. With the default chunk size a block is 32 chunks of a few thousand SNPs.
constexpr std::size_t kBlockBytes = std::size_t{8} << 20;
constexpr std::size_t kMostChunksPerBlock = 32;
static_assert(kMostChunksPerBlock <= KeptBlocks::kMostParts,
              "each chunk of a block is kept as a part");

}  // namespace

void SampleBlocks::reset(std::size_t samples, std::size_t chunk_samples, std::size_t chunk_bytes,
                         Read read) {
    blocks_.clear();
    samples_ = samples;
    chunk_samples_ = chunk_samples;
    block_samples_ =
        chunk_samples * std::clamp<std::size_t>(kBlockBytes / std::max<std::size_t>(chunk_bytes, 1),
                                                1, kMostChunksPerBlock);
    kept_.reset(block_count(), chunk_bytes * chunks_per_block());
    // In the second pass every block comes from the kept copy; a block that could not be kept
    // is read from the file anew.
    load_ = [this, read = std::move(read)](std::size_t block, BlockBuffer& to) {
        const std::size_t first = block * block_samples_;
        return kept_.load(block, to) || read(first, std::min(block_samples_, samples_ - first), to);
    };
}

std::size_t SampleBlocks::chunk_count() const {
    return (samples_ + chunk_samples_ - 1) / chunk_samples_;
}

std::size_t SampleBlocks::sample_count(std::size_t chunk) const {
    return std::min(chunk_samples_, samples_ - first_sample(chunk));
}

std::size_t SampleBlocks::block_count() const {
    return (samples_ + block_samples_ - 1) / block_samples_;
}

unsigned long long SampleBlocks::progress_after(std::size_t chunk, unsigned long long total) const {
    const std::size_t done = std::min(samples_, (chunk + 1) * chunk_samples_);
    return total * done / samples_;
}

SharedBlocks::Block SampleBlocks::block_of(std::size_t chunk) const {
    return blocks_.get_reading_ahead(chunk / chunks_per_block(), block_count(), load_);
}

SharedBlocks::Block SampleBlocks::whole_block(std::size_t chunk) const {
    SharedBlocks::Block block = block_of(chunk);
    if (block != nullptr)
        kept_.keep(chunk / chunks_per_block(), *block);  // by the first worker that reads it
    return block;
}

// Chunks start at multiples of four samples, so a chunk starts at a whole byte, and its share
// of a turned block is one run of bytes: each worker keeps its own chunk's share, and no worker
// is held up writing a whole block.
SampleBlocks::TurnedShare SampleBlocks::turned_share(std::size_t chunk, std::size_t rows) const {
    TurnedShare share;
    share.block = block_of(chunk);
    if (share.block == nullptr)
        return share;
    const std::size_t block = chunk / chunks_per_block();
    const std::size_t part = chunk % chunks_per_block();
    const std::size_t offset = part * (chunk_samples_ / 4) * rows;
    share.columns = share.block->data() + offset;
    kept_.keep_part(block, part,
                    std::min(chunks_per_block(), chunk_count() - block * chunks_per_block()),
                    offset, share.columns, (sample_count(chunk) + 3) / 4 * rows);
    return share;
}

}  // namespace brenn
