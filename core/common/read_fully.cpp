#include "common/read_fully.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace brenn {

bool read_fully(int fd, unsigned long long offset, unsigned char* to, std::size_t bytes) {
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::pread(fd, to + got, bytes - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace brenn
