#pragma once

// The steps of one job run as its control sees them: the job plans its steps up front (so the
// caller can show "step 3 of 6"), begins each in turn and, at every step boundary, honours a
// cancel request. A job stopped that way returns the status `cancelled()`, which names the
// files it had completed; they are exactly the files a failure at that boundary leaves.

#include <string>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"

namespace brenn {

class JobSteps {
  public:
    // `completed` is the job's own list of finished files, read when the job stops.
    JobSteps(const JobControl* control, const std::vector<std::string>& completed)
        : control_(control), completed_(completed) {}

    void plan(std::string name) { names_.push_back(std::move(name)); }

    // Moves on to the next planned step and reports it; false when the caller asked to stop.
    bool begin_next();

    // Within the current step: `done` of `total` (bytes, records).
    void advance(unsigned long long done, unsigned long long total) const;
    // Within a current step that has no measure: what it is doing ("round 3, ...").
    void say(const std::string& detail) const;

    bool cancel_requested() const { return brenn::cancel_requested(control_); }

    // The status of a run stopped at the current point.
    JobStatus cancelled() const;

  private:
    const JobControl* control_;
    const std::vector<std::string>& completed_;
    std::vector<std::string> names_;
    int current_ = 0;  // 1-based; 0 before the first step
};

// "nothing was written" or "completed before it stopped: A, B; nothing else was written".
std::string left_behind_text(const std::vector<std::string>& completed);

}  // namespace brenn
