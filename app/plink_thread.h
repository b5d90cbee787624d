#pragma once

#include <QString>
#include <QThread>

#include "common/job_control.h"
#include "common/job_status.h"
#include "jobs/plink_job.h"
#include "plink_form.h"

namespace brenn {

// Where the window's PLINK run writes the run log of `rdf`: Brenn.log in the RDF's folder.
QString run_log_beside(const QString& rdf);

// One PLINK run on a worker thread. It holds a copy of the form the PLINK panel filled in
// (with the "More options…" dialog's values), runs the engine's PLINK job in run(), and keeps
// the job's status and summary for the window to read once the thread has finished. The run
// log goes to Brenn.log beside the RDF file. While it runs it reports how far it has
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
    // What follows and stops the job (the progress strip's Cancel).
    JobControl& control() { return control_; }

  signals:
    // Sent from the worker thread when what the strip shows changes: `percent` of the whole
    // run (its steps: a VCF's decoding, the passes over the genotypes, the haplogroup calls),
    // `text` naming the step ("step 2 of 3: Tallying the genotypes").
    void progress_changed(int percent, const QString& text);

  protected:
    void run() override;

  private:
    // On the worker thread, for each of the job's reports.
    void relay(const JobProgress& progress);

    const PlinkForm form_;

    JobControl control_;
    int shown_percent_ = -1;
    QString shown_text_;
    JobStatus status_;
    PlinkSummary summary_;
};

}  // namespace brenn
