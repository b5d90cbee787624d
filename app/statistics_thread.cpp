#include "statistics_thread.h"

#include <utility>

#include "job_progress_strip.h"

namespace brenn {

StatisticsThread::StatisticsThread(StatsParams params)
    : QThread(nullptr), params_(std::move(params)), control_([this](const JobProgress& p) {
          emit progress_changed(strip_percent(p), strip_step_text(p));
      }) {}

// A job is only destroyed after it has finished (the window waits for it).
StatisticsThread::~StatisticsThread() = default;

void StatisticsThread::run() {
    status_ = run_stats(params_, &summary_, &control_);
}

}  // namespace brenn
