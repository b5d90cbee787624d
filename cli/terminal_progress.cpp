#include "terminal_progress.h"

#include <unistd.h>

#include <cstdio>

namespace brenn::cli {

TerminalProgress::TerminalProgress() : shown_(::isatty(STDERR_FILENO) != 0) {}

JobProgressFn TerminalProgress::callback() {
    if (!shown_)
        return {};
    return [this](const JobProgress& p) { show(p); };
}

void TerminalProgress::clear() {
    if (width_ > 0)
        std::fprintf(stderr, "\r%*s\r", width_, "");
    std::fflush(stderr);
    width_ = 0;
}

void TerminalProgress::show(const JobProgress& p) {
    const int percent = static_cast<int>(100.0 * p.fraction());
    std::string text =
        "[" + std::to_string(p.step_number) + "/" + std::to_string(p.step_count) + "] " + p.step;
    if (p.total > 0)
        text += ": " + std::to_string(100 * p.done / p.total) + "%";
    const std::string key = text + std::to_string(percent);
    if (key == last_)
        return;
    last_ = key;
    clear();
    width_ = static_cast<int>(text.size());
    std::fprintf(stderr, "%s", text.c_str());
    std::fflush(stderr);
}

}  // namespace brenn::cli
