#include "common/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "common/fields.h"

namespace brenn {

namespace {
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::size_t kMinBlockSize = std::size_t{1} << 12;
}

LineReader::~LineReader() { close(); }

bool LineReader::open(const std::string& path) {
    close();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) return false;
    // A small file gets a buffer of its size: tables and logs are opened often, and a block
    // per open costs more than reading them. The buffer still grows for a longer line.
    const auto file_size = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
    buffer_.resize(std::clamp(file_size + 1, kMinBlockSize, kBlockSize));
    begin_ = end_ = 0;
    eof_ = failed_ = false;
    at_start_ = true;
    line_number_ = 0;
    return true;
}

void LineReader::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

bool LineReader::refill() {
    if (eof_ || file_ == nullptr) return false;
    // Keep the unread tail at the front; grow only when one line fills the whole buffer.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) {
        if (std::ferror(file_)) failed_ = true;
        eof_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool LineReader::next(std::string_view& line) {
    if (file_ == nullptr) return false;
    if (at_start_) {
        while (end_ - begin_ < 3 && refill()) {
        }
        if (end_ - begin_ >= 3 && std::memcmp(buffer_.data() + begin_, "\xEF\xBB\xBF", 3) == 0)
            begin_ += 3;
        at_start_ = false;
    }
    std::size_t scanned = begin_;
    for (;;) {
        const char* base = buffer_.data();
        const void* lf = std::memchr(base + scanned, '\n', end_ - scanned);
        if (lf != nullptr) {
            std::size_t stop = static_cast<const char*>(lf) - base;
            std::size_t len = stop - begin_;
            if (len > 0 && base[begin_ + len - 1] == '\r') --len;
            line = std::string_view(base + begin_, len);
            begin_ = stop + 1;
            ++line_number_;
            return true;
        }
        std::size_t offset = scanned - begin_;
        std::size_t pending = end_ - begin_;
        if (!refill()) {
            if (pending == 0) return false;
            // Last line without a line end.
            std::size_t len = end_ - begin_;
            const char* b = buffer_.data() + begin_;
            if (len > 0 && b[len - 1] == '\r') --len;
            line = std::string_view(b, len);
            begin_ = end_;
            ++line_number_;
            return true;
        }
        scanned = begin_ + offset + (pending - offset);
    }
}

bool is_blank(std::string_view line) {
    for (char c : line)
        if (!is_space(c)) return false;
    return true;
}

}  // namespace brenn
