#pragma once

// How a caller follows and stops a running job. The job runs on one thread; the caller (the
// window's thread, or the command line's signal handler) may ask it to stop from another. The
// job looks at the request only at the boundaries where stopping leaves the same files a
// failure there would leave: between the steps of a job, between the chunks of a pass over
// the genotypes, between the records of a VCF's decoding. So a request costs one relaxed
// atomic load per chunk or step, and takes effect within one chunk's work (see bench/ for how
// long that is). Where the job stands comes through one channel, JobProgress, which every
// shell translates; a job reports it through its JobSteps (job_steps.h).

#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace brenn {

// Where a job stands: step `step_number` of `step_count` (1-based), called `step`, and how
// far into that step it is (`done` of `total`: bytes of the file for a pass over the
// genotypes and for a VCF's decoding; 0 of 0 when the step has no measure of its own).
struct JobProgress {
    std::string step;
    int step_number = 1;
    int step_count = 1;
    unsigned long long done = 0;
    unsigned long long total = 0;

    // The share of the whole job done, from 0 to 1: finished steps count whole, the current
    // one by its own measure.
    double fraction() const {
        if (step_count <= 0)
            return 0.0;
        double within = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
        if (within > 1.0)
            within = 1.0;
        return (static_cast<double>(step_number - 1) + within) / static_cast<double>(step_count);
    }
};

using JobProgressFn = std::function<void(const JobProgress&)>;

class JobControl {
  public:
    JobControl() = default;
    // `progress` is called on the job's thread; it must be quick and must not block.
    explicit JobControl(JobProgressFn progress) : progress_(std::move(progress)) {}
    JobControl(const JobControl&) = delete;
    JobControl& operator=(const JobControl&) = delete;

    // Safe from any thread and from a signal handler.
    void request_cancel() noexcept { cancel_.store(true, std::memory_order_relaxed); }
    bool cancel_requested() const noexcept { return cancel_.load(std::memory_order_relaxed); }

    void report(const JobProgress& progress) const {
        if (progress_)
            progress_(progress);
    }

    // A hold on the job at a known point, for a test that must act while the job stands there
    // whatever the machine's speed: `hook` is called on the job's thread at every boundary
    // where the job looks for a cancel request, just before it looks, with where the job
    // stands. Unlike `progress` it may block: the job waits in it. Set it before the job starts.
    void set_boundary_hook(JobProgressFn hook) { boundary_ = std::move(hook); }

    // The look at a boundary: the hook, then the request.
    bool stop_at(const JobProgress& where) const {
        if (boundary_)
            boundary_(where);
        return cancel_requested();
    }

  private:
    std::atomic<bool> cancel_{false};
    JobProgressFn progress_;
    JobProgressFn boundary_;
};

}  // namespace brenn
