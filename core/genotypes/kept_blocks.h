#pragma once

// The blocks of the first pass, kept for the second. Loading a block of an SNP-major file
// costs reads spanning several times its bytes (or a read per row) and, for rows of codes,
// turning them (see code_rows.h); the second pass wants the very same blocks. So the first
// pass writes each block it loaded to an unlinked scratch file, and the second reads it back in
// one read of exactly its bytes. A turned block is written a chunk's share at a time, by the
// worker that reads the chunk: writing a whole block held up one worker for milliseconds, and
// with it every chunk after its own. Disk: about as much as the rows (the page cache mostly
// keeps it); memory: a few numbers per block. When the scratch file cannot be made or written,
// a block is simply not kept and is loaded anew.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/shared_blocks.h"

namespace brenn {

class KeptBlocks {
  public:
    KeptBlocks() = default;
    ~KeptBlocks();
    KeptBlocks(const KeptBlocks&) = delete;
    KeptBlocks& operator=(const KeptBlocks&) = delete;

    // Room for `blocks` blocks of at most `block_bytes` bytes each; forgets what was kept.
    void reset(std::size_t blocks, std::size_t block_bytes);

    // Fills `to` with block `index` as it was kept; false when it was not kept or cannot be
    // read back. Loads of different blocks may run at once.
    bool load(std::size_t index, BlockBuffer& to) const;

    // Keeps `from` as block `index`, unless the block is kept or being kept already (then it
    // returns at once).
    void keep(std::size_t index, const BlockBuffer& from);

    // Keeps part `part` of the `parts` parts of block `index` (at most kMostParts): `bytes`
    // bytes from `from`, at `offset` in the block. The block counts as kept once each of its
    // parts is; a part kept or being kept already returns at once.
    void keep_part(std::size_t index, std::size_t part, std::size_t parts, std::size_t offset,
                   const unsigned char* from, std::size_t bytes);

    static constexpr std::size_t kMostParts = 64;

  private:
    static constexpr std::size_t kNotKept = static_cast<std::size_t>(-1);

    mutable std::mutex mutex_;
    int fd_ = -1;
    bool cannot_open_ = false;
    std::size_t block_bytes_ = 0;
    std::vector<std::size_t> kept_bytes_;  // per block, or kNotKept
    // Per block: the parts a keep has begun for, those kept, and their bytes.
    std::vector<std::uint64_t> claimed_;
    std::vector<std::size_t> parts_kept_;
    std::vector<std::size_t> part_bytes_;
};

}  // namespace brenn
