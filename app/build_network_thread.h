#pragma once

#include <QString>
#include <QThread>

#include "common/job_control.h"
#include "common/job_status.h"
#include "jobs/clade_networks.h"

namespace brenn {

// One network build on a worker thread (or one per clade): it holds a copy of the parameters,
// runs the engine's build in run(), and keeps the status and summary for the window to read once
// the thread has finished. It reports the build's steps and takes a cancel request like the other
// jobs.
class BuildNetworkThread : public QThread {
    Q_OBJECT

  public:
    explicit BuildNetworkThread(mjn::BuildNetworkParams params);
    ~BuildNetworkThread() override;

    const mjn::BuildNetworkParams& params() const { return params_; }
    // Valid once the thread has finished.
    const JobStatus& status() const { return status_; }
    const mjn::CladeNetworksSummary& summary() const { return summary_; }

    // Asks the running build to stop; safe from any thread.
    void request_cancel() { control_.request_cancel(); }
    // What follows and stops the job (the progress strip's Cancel).
    JobControl& control() { return control_; }

  signals:
    // Sent from the worker thread: `percent` of the whole job, `step` naming it ("step 3 of 5:
    // Building the network: round 2, ...").
    void progress_changed(int percent, const QString& step);

  protected:
    void run() override;

  private:
    mjn::BuildNetworkParams params_;
    JobControl control_;
    JobStatus status_;
    mjn::CladeNetworksSummary summary_;
};

}  // namespace brenn
