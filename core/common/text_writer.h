#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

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
    // Writes the pieces one after the other, straight from where they are (one system call
    // for many pieces, no copy into the buffer).
    void write_pieces(std::span<const std::string_view> pieces);
    void end_line() { write('\n'); }
    void write_line(std::string_view text) {
        write(text);
        end_line();
    }
    bool ok() const { return !failed_; }

  private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace brenn
