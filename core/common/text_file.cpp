#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace brenn {

namespace {

enum class Fault { None, CannotOpen, IsFolder, CannotRead };

template <class Text>
Fault read_whole_file(const std::string& path, Text& text) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fault::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? Fault::IsFolder : Fault::CannotOpen;
    }
    // Read straight into the text, sized from the file's size once (a file that grows while it
    // is read is read to its end all the same): growing a text of a few MB step by step
    // copies it and takes fresh pages several times over.
    std::size_t size = 0;
    std::size_t room = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1;
    for (;;) {
        if (size == room)
            room *= 2;
        text.resize(room);
        const ssize_t n = ::read(fd, text.data() + size, room - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            text.clear();
            return Fault::CannotRead;
        }
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    text.resize(size);
    ::close(fd);
    return Fault::None;
}

JobStatus status_of(Fault fault, const std::string& path, const UnreadableFile& words) {
    switch (fault) {
        case Fault::None:
            return JobStatus::ok();
        case Fault::IsFolder:
            if (!words.is_folder.empty())
                return JobStatus::cannot_open(path, std::string(words.is_folder));
            [[fallthrough]];
        case Fault::CannotOpen:
            return JobStatus::cannot_open(path, std::string(words.cannot_open));
        case Fault::CannotRead:
            break;
    }
    return JobStatus::cannot_read(path, std::string(words.cannot_read));
}

}  // namespace

JobStatus read_text_file(const std::string& path, std::string& text, const UnreadableFile& words) {
    return status_of(read_whole_file(path, text), path, words);
}

JobStatus read_text_file(const std::string& path, LargeText& text, const UnreadableFile& words) {
    return status_of(read_whole_file(path, text), path, words);
}

std::string_view without_byte_order_mark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

}  // namespace brenn
