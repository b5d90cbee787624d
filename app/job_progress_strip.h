#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "common/job_control.h"

class QProgressBar;
class QPushButton;
class QTabWidget;

namespace brenn {

// The progress bar and Cancel button that appear beside the tab bar while a job runs, in the
// free strip between the tabs and the logo; hidden otherwise. Two jobs may run at once (one
// per panel, the later one's wait nested in the earlier one's): the strip shows the job that
// started last, and Cancel stops that one; when it ends, the other shows again. The text on the
// bar always fits it whole (a smaller font, or the step's number without its description).
class JobProgressStrip : public QWidget {
    Q_OBJECT

  public:
    // Placed in `parent` over the top edge of `tabs`, right of its tab bar and left of
    // `right_limit`.
    JobProgressStrip(QTabWidget* tabs, const QWidget* right_limit, QWidget* parent);

    // A job is about to start: shows its name `text` with a busy bar until the first progress
    // report. Cancel asks the job's `control` to stop. Returns the job's handle for the calls
    // below.
    int begin(const QString& text, JobControl& control);
    // Progress of job `handle`: `percent` of the whole job from 0 to 100, or -1 for "busy, no
    // measure"; `step` says what it is doing (see strip_step_text).
    void set_progress(int handle, int percent, const QString& step);
    // Job `handle` has ended.
    void end(int handle);

    // Whether a job is running.
    bool busy() const { return !jobs_.empty(); }
    // Asks every running job to stop (the window is closing).
    void cancel_all();

    // For tests: every job begun from now on calls `hook` at each of its step and chunk
    // boundaries (JobControl::set_boundary_hook), on the job's thread, so that a test can
    // hold the job at a known point, click, and let it go on, whatever the machine's speed.
    void hold_jobs_at_boundaries(JobProgressFn hook) { hold_ = std::move(hook); }

  private:
    struct Job {
        int handle;
        int percent;
        QString name;
        QString step;
        JobControl* control;
        bool cancelling;
    };

    void place();
    void show_top();
    void show_fitting(const QString& text, const QString& brief, int percent);
    void cancel_top();

    QTabWidget* tabs_;
    const QWidget* right_limit_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    std::vector<Job> jobs_;
    int next_handle_ = 1;
    JobProgressFn hold_;
};

// What the strip shows of a job's report, for every job alike: the whole job's percentage
// (finished steps count whole, the current one by its own measure), and its step,
// "step 2 of 3: Tallying the genotypes". A job's thread sends them on only when they change:
// a pass reports up to a thousand times.
int strip_percent(const JobProgress& progress);
QString strip_step_text(const JobProgress& progress);

}  // namespace brenn
