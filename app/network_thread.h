#pragma once

#include <QString>
#include <QThread>

#include "common/job_control.h"
#include "common/job_status.h"
#include "jobs/network_job.h"
#include "jobs/network_params.h"
#include "network_form.h"

namespace brenn {

// One NETWORK run on a worker thread. It holds a copy of the form the NETWORK panel filled
// in, runs the engine's NETWORK job in run(), and keeps the job's status for the window to
// read once the thread has finished, with its summary. The run log is the form's, or Brenn.log
// in the current directory when the form names none.
class network : public QThread {
    Q_OBJECT

  public:
    explicit network(const NetworkForm& form);
    ~network() override;

    // The engine's parameters of this run (paths in the file system's encoding).
    NetworkParams params() const;

    // Valid once the thread has finished.
    const JobStatus& status() const { return status_; }
    const NetworkSummary& summary() const { return summary_; }

    // Asks the running job to stop; safe from any thread.
    void request_cancel() { control_.request_cancel(); }
    // What follows and stops the job (the progress strip's Cancel).
    JobControl& control() { return control_; }

  signals:
    // Sent from the worker thread at each step: `percent` of the whole job, `step` naming it
    // ("step 2 of 5: Reading the STA file").
    void progress_changed(int percent, const QString& step);

  protected:
    void run() override;

  private:
    const NetworkForm form_;

    JobControl control_;
    JobStatus status_;
    NetworkSummary summary_;
};

}  // namespace brenn
