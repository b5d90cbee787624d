#include "genotypes/kept_blocks.h"

#include <unistd.h>

#include "common/positioned_io.h"
#include "common/scratch_file.h"

namespace brenn {

KeptBlocks::~KeptBlocks() {
    if (fd_ >= 0)
        ::close(fd_);
}

void KeptBlocks::reset(std::size_t blocks, std::size_t block_bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    block_bytes_ = block_bytes;
    kept_bytes_.assign(blocks, kNotKept);
    claimed_.assign(blocks, 0);
    parts_kept_.assign(blocks, 0);
    part_bytes_.assign(blocks, 0);
}

bool KeptBlocks::load(std::size_t index, BlockBuffer& to) const {
    int fd = -1;
    std::size_t bytes = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (index >= kept_bytes_.size() || kept_bytes_[index] == kNotKept)
            return false;
        fd = fd_;
        bytes = kept_bytes_[index];
    }
    const unsigned long long at = static_cast<unsigned long long>(index) * block_bytes_;
    return to.resize(bytes) && read_fully(fd, at, to.data(), bytes);
}

void KeptBlocks::keep(std::size_t index, const BlockBuffer& from) {
    keep_part(index, 0, 1, 0, from.data(), from.size());
}

void KeptBlocks::keep_part(std::size_t index, std::size_t part, std::size_t parts,
                           std::size_t offset, const unsigned char* from, std::size_t bytes) {
    const std::uint64_t bit = std::uint64_t{1} << part;
    int fd = -1;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (index >= kept_bytes_.size() || part >= parts || parts > kMostParts ||
            (claimed_[index] & bit) != 0 || offset + bytes > block_bytes_)
            return;
        claimed_[index] |= bit;
        if (fd_ < 0 && !cannot_open_) {
            fd_ = open_scratch_file("brenn-blocks");
            cannot_open_ = fd_ < 0;
        }
        fd = fd_;
    }
    if (fd < 0)
        return;
    const std::uint64_t at = static_cast<std::uint64_t>(index) * block_bytes_ + offset;
    if (!write_fully_at(fd, at, from, bytes))
        return;  // the block is never kept: its last part is missing
    const std::lock_guard<std::mutex> lock(mutex_);
    part_bytes_[index] += bytes;
    if (++parts_kept_[index] == parts)
        kept_bytes_[index] = part_bytes_[index];
}

}  // namespace brenn
