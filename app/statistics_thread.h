#pragma once

#include <QString>
#include <QThread>

#include "common/job_control.h"
#include "common/job_status.h"
#include "jobs/stats_job.h"

namespace brenn {

// One statistics run on a worker thread: a copy of the parameters, the engine's job in run(),
// the status and summary kept for the window to read once the thread has finished; its steps
// and Cancel go through the progress strip like the other jobs'.
class StatisticsThread : public QThread {
    Q_OBJECT

  public:
    explicit StatisticsThread(StatsParams params);
    ~StatisticsThread() override;

    const StatsParams& params() const { return params_; }
    // Valid once the thread has finished.
    const JobStatus& status() const { return status_; }
    const StatsSummary& summary() const { return summary_; }

    JobControl& control() { return control_; }

  signals:
    void progress_changed(int percent, const QString& step);

  protected:
    void run() override;

  private:
    StatsParams params_;
    JobControl control_;
    JobStatus status_;
    StatsSummary summary_;
};

}  // namespace brenn
