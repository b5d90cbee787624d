#pragma once

// Positioned reads and writes of binary files and of the haplotype files: several workers read
// or write one descriptor at once, so each call takes an offset instead of moving a shared file
// position, and is retried after interrupted and short transfers.

#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brenn {

// Reads exactly `bytes` bytes at `offset` into `to`; false on an error or when the file ends
// first.
bool read_fully(int fd, std::uint64_t offset, unsigned char* to, std::size_t bytes);

// Writes every byte of `pieces`, one after the other, from `offset` on; false on an error.
// The pieces are left describing what was not written.
bool write_fully_at(int fd, std::uint64_t offset, std::vector<iovec>& pieces);

// Writes exactly `bytes` bytes at `offset`; false on an error.
bool write_fully_at(int fd, std::uint64_t offset, const unsigned char* from, std::size_t bytes);

}  // namespace brenn
