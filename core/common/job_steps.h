#pragma once

// The steps of one job run as its control sees them: the job plans its steps up front (so the
// caller can show "step 3 of 6"), begins each in turn and, at every step boundary, honours a
// cancel request. Within a step, the work that has a measure (a pass over the genotypes, a
// VCF's decoding) says how far it has come and looks for a cancel request at its own
// boundaries (chunks, records) through the same object, so every report and every stop of a
// job goes one way. A job stopped that way returns the status `cancelled()`, which names the
// files it had completed; a job whose outputs are staged (staged_outputs.h) puts none of them
// in place, and its StagedOutputs::finish says so instead.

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

    // Within the current step: `done` of `total` (bytes, files). Cheap enough to call for
    // every record: it reports only when the share done has moved by a thousandth or the
    // measure has changed, so a step sends about a thousand reports at most.
    void advance(unsigned long long done, unsigned long long total);
    // Within a current step that has no measure: what it is doing ("round 3, ...").
    void say(const std::string& detail);

    // At a boundary within the current step (a chunk, a record): whether the caller asked to
    // stop. The control's boundary hook hears where the job stands first.
    bool cancel_requested() const { return control_ != nullptr && control_->stop_at(now_); }

    // The status of a run stopped at the current point.
    JobStatus cancelled() const;

  private:
    bool in_a_step() const;
    // Where the current step stands, with nothing done yet.
    void start_step();

    const JobControl* control_;
    const std::vector<std::string>& completed_;
    std::vector<std::string> names_;
    int current_ = 0;  // 1-based; 0 before the first step
    JobProgress now_;  // where the job stands, reported or not
    int shown_ = -1;   // thousandths of the current step last reported; -1: no measure yet
};

// "nothing was written" or "completed before it stopped: A, B; nothing else was written".
std::string left_behind_text(const std::vector<std::string>& completed);

}  // namespace brenn
