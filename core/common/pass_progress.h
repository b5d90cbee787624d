#pragma once

#include <functional>

namespace brenn {

// Progress of a long run: which pass over the genotypes, and how far through it (bytes). A
// VCF or BCF file is first decoded into a copy of its calls: that step comes as pass 0
// (kDecodingPass), in bytes of the file as it lies on disk.
constexpr int kDecodingPass = 0;
struct PlinkProgress {
    int pass = 1;
    unsigned long long bytes_done = 0;
    unsigned long long bytes_total = 0;
};
using PlinkProgressFn = std::function<void(const PlinkProgress&)>;

// Tells the caller now and then how far a pass over the PED file has come, in bytes. Called
// on the thread that runs the job only.
class PedProgress {
  public:
    PedProgress(const PlinkProgressFn& fn, int pass, unsigned long long bytes_total) : fn_(fn) {
        state_.pass = pass;
        state_.bytes_total = bytes_total;
        if (fn_)
            fn_(state_);
    }

    // The first `bytes` of the file are through.
    void advance_to(unsigned long long bytes) {
        state_.bytes_done = bytes;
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
