#pragma once

#include <QDialog>

#include "run_summary.h"

class QTextBrowser;

namespace brenn {

class Dialogs;

// Shows a RunSummary: the outcome, the counts, the files written, the run log and the
// warnings, as one selectable text, with the buttons "Open output folder" and "Close". The
// folder is opened through the window's dialogs, so a test needs no desktop.
class RunSummaryDialog : public QDialog {
    Q_OBJECT

  public:
    RunSummaryDialog(Dialogs& dialogs, const RunSummary& summary, QWidget* parent = nullptr);

    // The summary as HTML, as the dialog shows it.
    static QString html_of(const RunSummary& summary);
};

}  // namespace brenn
