#pragma once

#include <QString>
#include <QThread>

#include "common/job_control.h"
#include "common/job_status.h"
#include "jobs/plink_job.h"
#include "plink_form.h"

namespace brenn {

// One PLINK run on a worker thread. It holds a copy of the form the PLINK panel filled in
// (with the "More options…" dialog's values), runs the engine's PLINK job in run(), and keeps
// the job's status and summary for the window to read once the thread has finished. The run
// log goes to Brenn.log in the current directory. While it runs it reports how far it has
// come; a cancel request is taken at the engine's next chunk boundary.
class plink : public QThread {
    Q_OBJECT

  public:
    explicit plink(const PlinkForm& form);
    ~plink() override;

    // Valid once the thread has finished.
    const JobStatus& status() const { return status_; }
    const PlinkSummary& summary() const { return summary_; }
    // Where the run log went.
    QString run_log_path() const;

    // Asks the running job to stop; safe from any thread.
    void request_cancel() { control_.request_cancel(); }

  signals:
    // Sent from the worker thread when the whole run's share done changes: `percent` of the
    // whole run (a VCF's decoding, then both passes over the genotypes), `text` saying which
    // step.
    void progress_changed(int percent, const QString& text);

  protected:
    void run() override;

  private:
    const PlinkForm form_;

    JobControl control_;
    JobStatus status_;
    PlinkSummary summary_;
};

}  // namespace brenn
