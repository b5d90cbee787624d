#include "common/text_writer.h"

#include <sys/stat.h>

namespace brenn {

namespace {
constexpr std::size_t kBufferSize = std::size_t{1} << 18;
}

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const std::string& path) {
    close();
    failed_ = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) return false;
    std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    return true;
}

bool TextWriter::close() {
    if (file_ == nullptr) return !failed_;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

void TextWriter::write(std::string_view text) {
    if (file_ == nullptr || text.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

void TextWriter::write(char c) {
    if (file_ == nullptr) return;
    if (std::fputc(static_cast<unsigned char>(c), file_) == EOF) failed_ = true;
}

}  // namespace brenn
