#pragma once

#include <QCoreApplication>
#include <QString>
#include <initializer_list>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QThread;
class QWidget;

namespace brenn {

class Dialogs;
class JobProgressStrip;
struct JobStatus;
struct RunSummary;

// What the two panels of the first page share with the window around them: the window as
// the parent of every dialog, the dialogs themselves, the progress strip, and the account
// given after a run (which the Build Network page's runs get as well). The window owns one
// and tells it when it is closing; from then on nothing more is said about a run.
//
// Its texts, like the panels', are in the window's translation context ("MainWindow").
class PanelFrame {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

  public:
    // `window`, `dialogs`, `strip` and `isogg` (the shared ISOGG row, which every job needs)
    // must outlive the frame.
    PanelFrame(QWidget& window, Dialogs& dialogs, JobProgressStrip& strip, const QLineEdit& isogg);

    QWidget* window() const { return &window_; }
    Dialogs& dialogs() const { return dialogs_; }
    JobProgressStrip& strip() const { return strip_; }
    bool closing() const { return closing_; }
    void set_closing() { closing_ = true; }

    // Asks for a file to open and puts the chosen path into `field`; true when one was chosen.
    bool browse_into(QLineEdit* field, const QString& caption, const QString& filter) const;
    // A "Notice" that Submit cannot start, naming the empty field; false when none is empty.
    bool report_empty_field(
        std::initializer_list<std::pair<const QLineEdit*, const QLabel*>> required) const;

    // Runs a job with its panel's submit button disabled and waits for it (see
    // run_and_wait); then ends its entry `progress` of the progress strip. `running` is the
    // panel's flag that keeps Submit disabled meanwhile, whatever the ISOGG path does.
    void run_job(QThread& job, QPushButton* submit, bool& running, int progress) const;

    // One "Notice" box when a job failed; nothing when it succeeded or was cancelled.
    void report_failure(const JobStatus& status) const;
    // The summary after a run that was not a failure (unless the window is closing).
    void show_summary(const JobStatus& status, const RunSummary& summary) const;

  private:
    QWidget& window_;
    Dialogs& dialogs_;
    JobProgressStrip& strip_;
    const QLineEdit& isogg_;
    bool closing_ = false;
};

}  // namespace brenn
