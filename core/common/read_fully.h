#pragma once

// Positioned reads of binary scratch and genotype files (.bed blocks, the VCF's copy of its
// calls): several workers read one descriptor at once, so reads take an offset instead of
// moving a shared file position.

#include <cstddef>

namespace brenn {

// Reads exactly `bytes` bytes at `offset` into `to`, retrying interrupted and short reads;
// false on an error or when the file ends first.
bool read_fully(int fd, unsigned long long offset, unsigned char* to, std::size_t bytes);

}  // namespace brenn
