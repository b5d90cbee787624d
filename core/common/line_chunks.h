#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"

namespace brenn {

// A text file cut into chunks of whole lines that can be read and parsed apart, on several
// threads at once. Chunk i holds the lines that start within bytes [i*chunk_bytes,
// (i+1)*chunk_bytes) of the file, so the cuts depend only on the file's size and the chunk
// size: two passes over an unchanged file see the same chunks. Lines follow LineReader's
// rules (see ChunkLines).
class LineChunkFile {
  public:
    LineChunkFile() = default;
    ~LineChunkFile();
    LineChunkFile(const LineChunkFile&) = delete;
    LineChunkFile& operator=(const LineChunkFile&) = delete;

    // Opens the file for reading; false when it cannot be opened (or is a directory).
    // `chunk_bytes` of 0 counts as 1.
    bool open(const std::string& path, std::size_t chunk_bytes);
    void close();

    unsigned long long size() const { return size_; }
    std::size_t chunk_count() const;

    // Reads the lines of chunk `index` into `buffer` (reused between calls) and points `text`
    // at them: from the first line's first byte (after a UTF-8 byte-order mark at the start
    // of the file) to the LF of the last line, or to the end of the file. A chunk in which no
    // line starts is empty. Several threads may read chunks at once, each with its own
    // buffer. False on a read error.
    bool read_chunk(std::size_t index, LargeText& buffer, std::string_view& text) const;

  private:
    bool read_at(unsigned long long offset, std::size_t bytes, LargeText& buffer, std::size_t at,
                 std::size_t& got) const;

    int fd_ = -1;
    unsigned long long size_ = 0;
    std::size_t chunk_bytes_ = 1;
};

// The lines of a chunk's text, one after the other: LF ends a line and one CR right before
// it (or at the end of the last line) is dropped, as LineReader does.
class ChunkLines {
  public:
    explicit ChunkLines(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // The next line without its line end; false after the last.
    bool next(std::string_view& line);

    // Lines returned so far: the 1-based number, within the chunk, of the last one.
    std::size_t line_number() const { return lines_; }

  private:
    const char* p_;
    const char* end_;
    std::size_t lines_ = 0;
};

}  // namespace brenn
