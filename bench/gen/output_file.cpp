/*
 * Collects output in one buffer and writes it out when a request does not fit or the file is
 * closed. The first failure is kept in error_ and stops further writing, so callers can append
 * freely and check the result of close() once.
 */
#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brenn::gen {

namespace {
constexpr std::size_t kBufferSize = std::size_t{16} << 20;
}

OutputFile::~OutputFile() {
    close();
}

bool OutputFile::open(const std::string& path) {
    close();
    // Set only after close(), which still names the previous file in its messages.
    path_ = path;
    error_.clear();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = path + ": cannot create: " + std::strerror(errno);
        return false;
    }
    buffer_.resize(kBufferSize);
    used_ = flushed_ = 0;
    return true;
}

char* OutputFile::reserve(std::size_t n) {
    // Flushing empties the buffer, so growing it afterwards moves no pending bytes. Growth happens
    // only when one request exceeds the whole buffer.
    if (buffer_.size() - used_ < n) {
        flush();
        if (buffer_.size() < n)
            buffer_.resize(n);
    }
    return buffer_.data() + used_;
}

void OutputFile::append(std::string_view text) {
    std::memcpy(reserve(text.size()), text.data(), text.size());
    commit(text.size());
}

void OutputFile::flush() {
    const char* p = buffer_.data();
    std::size_t left = used_;
    while (left > 0 && fd_ >= 0 && error_.empty()) {
        // write() may accept fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = path_ + ": write failed: " + std::strerror(errno);
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    flushed_ += used_;
    used_ = 0;
}

bool OutputFile::close() {
    if (fd_ < 0)
        return error_.empty();
    flush();
    if (::close(fd_) != 0 && error_.empty())
        error_ = path_ + ": close failed: " + std::strerror(errno);
    fd_ = -1;
    return error_.empty();
}

}  // namespace brenn::gen
