#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace brenn {

// Streams a text file line by line through one reused buffer: no allocation per line.
// A UTF-8 byte-order mark at the start of the file is skipped, the LF ends a line and one CR
// right before it (or at the end of the last line) is dropped, so files made on Windows read
// the same. A file that ends with LF has no extra empty line after it. Bytes are passed
// through unchanged.
class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens the file for reading; false when it cannot be opened (or is a directory).
    bool open(const std::string& path);
    void close();
    bool is_open() const { return file_ != nullptr; }

    // The next line without its line end; the view lives until the next call.
    // Returns false at the end of the file or on a read error (see failed()).
    bool next(std::string_view& line);

    // 1-based number of the line last returned (every physical line counts).
    std::size_t line_number() const { return line_number_; }
    bool failed() const { return failed_; }

private:
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // first unread byte
    std::size_t end_ = 0;    // one past the last valid byte
    bool eof_ = false;
    bool failed_ = false;
    bool at_start_ = true;
    std::size_t line_number_ = 0;
};

// True when the line holds nothing but ASCII white space.
bool is_blank(std::string_view line);

}  // namespace brenn
