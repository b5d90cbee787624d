#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brenn::gen {

// A created-or-truncated file written through one large buffer with plain write(2) calls, so
// that a gigabyte of genotypes costs little more than the copy into the page cache. Callers
// reserve room, fill it in place and commit what they used.
class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open(const std::string& path);
    // Room for at least `n` bytes; valid until the next call.
    char* reserve(std::size_t n);
    void commit(std::size_t n) { used_ += n; }
    void append(std::string_view text);
    // Flushes and closes; false when any write failed (see error()).
    bool close();

    std::size_t bytes_written() const { return flushed_ + used_; }
    const std::string& error() const { return error_; }

  private:
    void flush();

    int fd_ = -1;
    std::string path_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::size_t flushed_ = 0;
    std::string error_;
};

}  // namespace brenn::gen
