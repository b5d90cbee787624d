#include "plink_progress.h"

#include <unistd.h>

#include <cstdio>

namespace brenn::cli {

PlinkPassProgress::PlinkPassProgress() : shown_(::isatty(STDERR_FILENO) != 0) {}

PlinkProgressFn PlinkPassProgress::callback() {
    if (!shown_)
        return {};
    return [this](const PlinkProgress& p) { show(p); };
}

void PlinkPassProgress::clear() {
    if (shown_ && last_shown_ >= 0)
        std::fprintf(stderr, "\r%60s\r", "");
    last_shown_ = -1;
}

void PlinkPassProgress::show(const PlinkProgress& p) {
    if (p.bytes_total == 0)
        return;
    int percent = static_cast<int>(100.0 * static_cast<double>(p.bytes_done) /
                                   static_cast<double>(p.bytes_total));
    int key = p.pass * 1000 + percent;
    if (key == last_shown_)
        return;
    last_shown_ = key;
    if (p.pass == kDecodingPass)
        std::fprintf(stderr, "\rDecoding the VCF file: %3d%%", percent);
    else
        std::fprintf(stderr, "\rReading genotypes, pass %d of 2: %3d%%", p.pass, percent);
    std::fflush(stderr);
}

}  // namespace brenn::cli
