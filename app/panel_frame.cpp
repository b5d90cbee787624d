#include "panel_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "common/job_status.h"
#include "dialogs.h"
#include "job_progress_strip.h"
#include "job_runner.h"
#include "local_path.h"

namespace brenn {

namespace {

// A run the user stopped is not a failure: it ends with its summary.
bool is_cancelled(const JobStatus& status) {
    return status.was_cancelled();
}

}  // namespace

PanelFrame::PanelFrame(QWidget& window, Dialogs& dialogs, JobProgressStrip& strip,
                       const QLineEdit& isogg)
    : window_(window), dialogs_(dialogs), strip_(strip), isogg_(isogg) {}

bool PanelFrame::browse_into(QLineEdit* field, const QString& caption,
                             const QString& filter) const {
    const QString path = dialogs_.open_file(&window_, caption, filter);
    if (path.isEmpty())
        return false;
    field->setText(path);
    return true;
}

bool PanelFrame::report_empty_field(
    std::initializer_list<std::pair<const QLineEdit*, const QLabel*>> required) const {
    for (const auto& [field, label] : required) {
        if (!field->text().isEmpty())
            continue;
        QString name = label->text();
        name.remove(QRegularExpression(QStringLiteral(":\\s*$")));
        dialogs_.warn(&window_, tr("Notice"), tr("Please choose the %1 first.").arg(name),
                      tr("The field \"%1\" is empty, so the job cannot start. Choose the file "
                         "with the Browse button beside it.")
                          .arg(label->text()));
        return true;
    }
    return false;
}

void PanelFrame::run_job(QThread& job, QPushButton* submit, bool& running, int progress) const {
    submit->setEnabled(false);
    running = true;
    run_and_wait(job);
    running = false;
    strip_.end(progress);
    submit->setEnabled(!isogg_.text().isEmpty());
}

void PanelFrame::report_failure(const JobStatus& status) const {
    // A window the user has closed has nothing more to say.
    if (status.succeeded() || is_cancelled(status) || closing_)
        return;
    if (status.kind == JobStatus::Kind::RunLogMissing) {
        // The fixed notice, and below it which run log was looked for.
        dialogs_.warn(&window_, tr("Notice"),
                      tr("Brenn.log doesn't exist. Please utilize plink module first."),
                      tr("No run log at %1. Choose the run log the PLINK job wrote beside the "
                         "RDF file of this network in the Run Log row, or run the PLINK job.")
                          .arg(from_local_path(status.file)));
        return;
    }
    dialogs_.warn(&window_, tr("Notice"), from_local_path(status.message()));
}

void PanelFrame::show_summary(const JobStatus& status, const RunSummary& summary) const {
    if (closing_ || !(status.succeeded() || is_cancelled(status)))
        return;
    dialogs_.show_summary(&window_, summary);
}

}  // namespace brenn
