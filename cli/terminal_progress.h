#pragma once

// A job's step progress on stderr, only when a person watches it there: one line, "[2/5]
// Building the network: 40%", rewritten in place and cleared when the job ends, so that
// stdout and a redirected stderr hold only the results and the messages.

#include <string>

#include "common/job_control.h"

namespace brenn::cli {

class TerminalProgress {
  public:
    TerminalProgress();
    ~TerminalProgress() { clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // For the job's JobControl; empty when stderr is no terminal.
    JobProgressFn callback();
    // Blanks the line shown, if any.
    void clear();

  private:
    void show(const JobProgress& p);

    bool shown_;
    int width_ = 0;
    std::string last_;
};

}  // namespace brenn::cli
