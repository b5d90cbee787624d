#pragma once

#include <QThread>

#include "common/job_status.h"
#include "mjn/build_network_job.h"

namespace brenn {

// One network build on a worker thread: it holds a copy of the parameters, runs the engine's
// build in run(), and keeps the status and summary for the window to read once the thread
// has finished.
class BuildNetworkThread : public QThread {
    Q_OBJECT

  public:
    explicit BuildNetworkThread(mjn::BuildNetworkParams params);
    ~BuildNetworkThread() override;

    const mjn::BuildNetworkParams& params() const { return params_; }
    // Valid once the thread has finished.
    const JobStatus& status() const { return status_; }
    const mjn::BuildNetworkSummary& summary() const { return summary_; }

  protected:
    void run() override;

  private:
    mjn::BuildNetworkParams params_;
    JobStatus status_;
    mjn::BuildNetworkSummary summary_;
};

}  // namespace brenn
