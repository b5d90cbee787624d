#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QProgressBar;
class QPushButton;
class QTabWidget;

namespace brenn {

// The progress bar and Cancel button that appear beside the tab bar while a job runs, in the
// free strip between the tabs and the logo; hidden otherwise. Two jobs may run at once (one
// per panel, the later one's wait nested in the earlier one's): the strip shows the job that
// started last, and Cancel stops that one; when it ends, the other shows again.
class JobProgressStrip : public QWidget {
    Q_OBJECT

  public:
    // Placed in `parent` over the top edge of `tabs`, right of its tab bar and left of
    // `right_limit`.
    JobProgressStrip(QTabWidget* tabs, const QWidget* right_limit, QWidget* parent);

    // A job has started: shows its name `text` with a busy bar until the first progress report.
    // `cancel` asks the job to stop. Returns the job's handle for the calls below.
    int begin(const QString& text, std::function<void()> cancel);
    // Progress of job `handle`: `percent` of the whole job from 0 to 100, or -1 for "busy, no
    // measure"; `step` says what it is doing.
    void set_progress(int handle, int percent, const QString& step);
    // Job `handle` has ended.
    void end(int handle);

    // Whether a job is running.
    bool busy() const { return !jobs_.empty(); }
    // Asks every running job to stop (the window is closing).
    void cancel_all();

  private:
    struct Job {
        int handle;
        int percent;
        QString name;
        QString step;
        std::function<void()> cancel;
        bool cancelling;
    };

    void place();
    void show_top();
    void cancel_top();

    QTabWidget* tabs_;
    const QWidget* right_limit_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    std::vector<Job> jobs_;
    int next_handle_ = 1;
};

}  // namespace brenn
