#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "common/job_status.h"

namespace brenn {

// A created-or-truncated output file with a large buffer. Lines end with LF; bytes are
// written exactly as given. Write errors are remembered, not thrown: callers check ok() once
// at the end of a file.
class TextWriter {
  public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Creates or truncates the file; false when it cannot be opened for writing.
    bool open(const std::string& path);
    // Flushes and closes; false when any write failed.
    bool close();
    bool is_open() const { return file_ != nullptr; }

    void write(std::string_view text);
    void write(char c);
    // Writes out what the buffer holds and gives the file's length: where positioned writes
    // may start. Nothing may be written through the buffer afterwards.
    std::uint64_t flush();
    // Writes the pieces one after the other from byte `offset` of the file, straight from
    // where they are (one system call for many pieces, no copy into the buffer). Several
    // threads may write at once, each its own part of the file; false when a write failed
    // (close() then fails too).
    bool write_pieces_at(std::uint64_t offset, std::span<const std::string_view> pieces);
    void end_line() { write('\n'); }
    void write_line(std::string_view text) {
        write(text);
        end_line();
    }
    bool ok() const { return !failed_ && !positioned_write_failed_; }

  private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::atomic<bool> positioned_write_failed_{false};  // set by any writing thread
};

// Writes `text` as the whole of the file at `path`, created or truncated: the outputs a job
// composes in memory first (diagram files, tables, pictures). A failure names the path.
JobStatus write_whole_file(const std::string& path, std::string_view text);

}  // namespace brenn
