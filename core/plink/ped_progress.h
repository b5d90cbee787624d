#pragma once

#include <sys/stat.h>

#include <string>

#include "plink/plink_job.h"

namespace brenn {

// Tells the caller now and then how far a pass over the PED file has come, in bytes.
class PedProgress {
  public:
    PedProgress(const PlinkProgressFn& fn, int pass, const std::string& path) : fn_(fn) {
        state_.pass = pass;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            state_.bytes_total = static_cast<unsigned long long>(st.st_size);
        if (fn_)
            fn_(state_);
    }

    // One line read, with its line end.
    void advance(std::size_t line_bytes) {
        state_.bytes_done += line_bytes + 1;
        if (fn_ && state_.bytes_done >= next_report_) {
            next_report_ = state_.bytes_done + kStep;
            if (state_.bytes_done < state_.bytes_total)
                fn_(state_);
        }
    }

    void finish() {
        state_.bytes_done = state_.bytes_total;
        if (fn_)
            fn_(state_);
    }

  private:
    static constexpr unsigned long long kStep = 4ull << 20;
    const PlinkProgressFn& fn_;
    PlinkProgress state_;
    unsigned long long next_report_ = kStep;
};

}  // namespace brenn
