#include "common/line_chunks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace brenn {

namespace {

// First read past a chunk's range for the end of its last line; each further read doubles.
constexpr std::size_t kFirstExtension = std::size_t{64} << 10;

}  // namespace

LineChunkFile::~LineChunkFile() {
    close();
}

bool LineChunkFile::open(const std::string& path, std::size_t chunk_bytes) {
    close();
    chunk_bytes_ = std::max<std::size_t>(chunk_bytes, 1);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        close();
        return false;
    }
    size_ = static_cast<unsigned long long>(st.st_size);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

void LineChunkFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

std::size_t LineChunkFile::chunk_count() const {
    return static_cast<std::size_t>((size_ + chunk_bytes_ - 1) / chunk_bytes_);
}

bool LineChunkFile::read_at(unsigned long long offset, std::size_t bytes, LargeText& buffer,
                            std::size_t at, std::size_t& got) const {
    if (buffer.size() < at + bytes)
        buffer.resize(at + bytes);
    got = 0;
    while (got < bytes) {
        const ssize_t n =
            ::pread(fd_, buffer.data() + at + got, bytes - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool LineChunkFile::read_chunk(std::size_t index, LargeText& buffer, std::string_view& text) const {
    text = {};
    if (fd_ < 0)
        return false;
    const unsigned long long begin = static_cast<unsigned long long>(index) * chunk_bytes_;
    if (begin >= size_)
        return true;
    const unsigned long long end = std::min<unsigned long long>(begin + chunk_bytes_, size_);

    // The byte before the range tells whether a line starts right at its first byte; the
    // first chunk reads at least the three bytes of a byte-order mark.
    const unsigned long long from = begin == 0 ? 0 : begin - 1;
    std::size_t want = static_cast<std::size_t>(end - from);
    if (begin == 0)
        want = std::max<std::size_t>(want, static_cast<std::size_t>(std::min(size_, 3ull)));
    std::size_t have = 0;
    if (!read_at(from, want, buffer, 0, have))
        return false;
    // Buffer index of the range's end; a file that shrank since it was opened ends earlier.
    const std::size_t range_end = std::min(static_cast<std::size_t>(end - from), have);

    std::size_t start = 0;
    if (begin == 0) {
        if (have >= 3 && std::memcmp(buffer.data(), "\xEF\xBB\xBF", 3) == 0)
            start = 3;
    } else {
        const void* lf = std::memchr(buffer.data(), '\n', range_end);
        if (lf == nullptr)
            return true;  // a line that started in an earlier chunk fills the whole range
        start = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer.data()) + 1;
        if (start >= range_end)
            return true;  // the next line starts in the next chunk
    }

    // The last line that starts in the range ends at the first LF from the range's last
    // byte on; it may lie well beyond the range.
    std::size_t search = std::max(start, range_end == 0 ? 0 : range_end - 1);
    std::size_t step = kFirstExtension;
    std::size_t text_end = 0;
    for (;;) {
        if (search < have) {
            const void* lf = std::memchr(buffer.data() + search, '\n', have - search);
            if (lf != nullptr) {
                text_end =
                    static_cast<std::size_t>(static_cast<const char*>(lf) - buffer.data()) + 1;
                break;
            }
            search = have;
        }
        std::size_t more = 0;
        if (!read_at(from + have, step, buffer, have, more))
            return false;
        if (more == 0) {
            text_end = have;
            break;
        }
        have += more;
        step *= 2;
    }
    if (text_end > start)
        text = std::string_view(buffer.data() + start, text_end - start);
    return true;
}

bool ChunkLines::next(std::string_view& line) {
    if (p_ == end_)
        return false;
    const char* lf =
        static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_)));
    const char* stop = lf != nullptr ? lf : end_;
    const char* line_end = stop;
    if (line_end > p_ && line_end[-1] == '\r')
        --line_end;
    line = std::string_view(p_, static_cast<std::size_t>(line_end - p_));
    p_ = lf != nullptr ? lf + 1 : end_;
    ++lines_;
    return true;
}

}  // namespace brenn
