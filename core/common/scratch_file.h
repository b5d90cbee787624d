#pragma once

// Scratch files of a job: unlinked at once, so they disappear with their descriptor however
// the job ends, and written with retries of interrupted and short writes (at a place:
// positioned_io.h).

#include <cstddef>

namespace brenn {

// A new, already unlinked file in $TMPDIR (or /tmp) whose name starts with `stem`; -1 when it
// cannot be made.
int open_scratch_file(const char* stem);

// Writes exactly `bytes` bytes at the file position; false on an error.
bool write_fully(int fd, const unsigned char* from, std::size_t bytes);

}  // namespace brenn
