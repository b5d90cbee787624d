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
    int fd = -1;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (index >= kept_bytes_.size() || claimed_[index] || from.size() > block_bytes_)
            return;
        claimed_[index] = 1;
        if (fd_ < 0 && !cannot_open_) {
            fd_ = open_scratch_file("brenn-blocks");
            cannot_open_ = fd_ < 0;
        }
        fd = fd_;
    }
    if (fd < 0)
        return;
    const unsigned long long at = static_cast<unsigned long long>(index) * block_bytes_;
    if (!write_fully_at(fd, at, from.data(), from.size()))
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    kept_bytes_[index] = from.size();
}

}  // namespace brenn
