#include "common/text_writer.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <vector>

#include "common/positioned_io.h"

namespace brenn {

namespace {
constexpr std::size_t kBufferSize = std::size_t{1} << 18;
}  // namespace

TextWriter::~TextWriter() {
    close();
}

bool TextWriter::open(const std::string& path) {
    close();
    failed_ = false;
    positioned_write_failed_ = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr)
        return false;
    std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    return true;
}

bool TextWriter::close() {
    if (positioned_write_failed_)
        failed_ = true;
    if (file_ == nullptr)
        return !failed_;
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}

void TextWriter::write(std::string_view text) {
    if (file_ == nullptr || text.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        failed_ = true;
}

void TextWriter::write(char c) {
    if (file_ == nullptr)
        return;
    if (std::fputc(static_cast<unsigned char>(c), file_) == EOF)
        failed_ = true;
}

std::uint64_t TextWriter::flush() {
    if (file_ == nullptr)
        return 0;
    if (std::fflush(file_) != 0)
        failed_ = true;
    const off_t end = ::lseek(::fileno(file_), 0, SEEK_CUR);
    if (end < 0)
        failed_ = true;
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

bool TextWriter::write_pieces_at(std::uint64_t offset, std::span<const std::string_view> pieces) {
    if (file_ == nullptr)
        return false;
    std::vector<iovec> iov;
    iov.reserve(pieces.size());
    for (const std::string_view piece : pieces)
        if (!piece.empty())
            iov.push_back({const_cast<char*>(piece.data()), piece.size()});
    if (write_fully_at(::fileno(file_), offset, iov))
        return true;
    positioned_write_failed_ = true;
    return false;
}

JobStatus write_whole_file(const std::string& path, std::string_view text) {
    TextWriter out;
    if (!out.open(path))
        return JobStatus::cannot_open(path, "cannot be opened for writing");
    out.write(text);
    if (!out.close())
        return JobStatus::cannot_write(path, "could not be written completely");
    return JobStatus::ok();
}

}  // namespace brenn
