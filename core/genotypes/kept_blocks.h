#pragma once

// The blocks of the first pass, kept for the second. Loading a block of an SNP-major file
// costs reads spanning several times its bytes (or a read per row) and, for rows of codes,
// turning them (see code_rows.h); the second pass wants the very same blocks. So the first
// pass writes each block it loaded to an unlinked scratch file, and the second reads it back in
// one read of exactly its bytes. The block is written by the first worker that reads it, not by
// the thread that loads blocks: that thread then reads the next block ahead meanwhile, and the
// other workers go on with the block. Disk: about as much as the rows (the page cache mostly keeps
// it); memory: a size per block. When the scratch file cannot be made or written, a block is
// simply not kept and is loaded anew.

#include <cstddef>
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

  private:
    static constexpr std::size_t kNotKept = static_cast<std::size_t>(-1);

    mutable std::mutex mutex_;
    int fd_ = -1;
    bool cannot_open_ = false;
    std::size_t block_bytes_ = 0;
    std::vector<std::size_t> kept_bytes_;  // per block, or kNotKept
    std::vector<char> claimed_;            // per block: a keep() has begun
};

}  // namespace brenn
