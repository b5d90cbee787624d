#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "dialogs.h"
#include "plink_options.h"
#include "run_summary.h"

// Dialogs with answers written in the test: the window's handlers run exactly as with a user,
// and every dialog they open is recorded with its parent, caption and text.
struct DialogCall {
    enum Kind {
        OpenFile,
        SaveFile,
        Folder,
        Question,
        Warning,
        MoreOptions,
        Summary,
        OpenFolder,
        Colour
    };
    Kind kind;
    QWidget* parent;
    QString caption;      // caption of a file dialog, title of a message box or summary
    QString detail;       // filter of a file dialog, text of a message box, folder opened
    QString proposed;     // file name a save dialog proposes
    QString informative;  // informative text of a message box
};

class ScriptedDialogs : public brenn::Dialogs {
  public:
    // Answers of the open-file, save-file and folder dialogs, taken in the order the dialogs
    // open; when none is left the dialog is cancelled (empty answer).
    QStringList file_answers;
    // Answers of Yes/No questions, in order; when none is left the answer is No.
    QList<bool> question_answers;
    // Answers of the colour dialog ("#RRGGBB"), in order; when none is left it is cancelled.
    QStringList colour_answers;
    // Runs while a dialog is open, before it answers (the window is inside the handler then).
    std::function<void(const DialogCall&)> on_call;
    // What the "More options…" dialog answers: OK with these options, or Cancel when unset.
    std::optional<brenn::PlinkOptions> plink_options_answer;

    QList<DialogCall> calls;
    QList<brenn::RunSummary> summaries;  // every summary shown, in order

    QList<DialogCall> of_kind(DialogCall::Kind kind) const;
    QList<DialogCall> warnings() const { return of_kind(DialogCall::Warning); }
    void forget() {
        calls.clear();
        summaries.clear();
    }

    using brenn::Dialogs::ask_yes_no;
    using brenn::Dialogs::warn;

    QString open_file(QWidget* parent, const QString& caption, const QString& filter) override;
    QString save_file(QWidget* parent, const QString& caption, const QString& proposed_name,
                      const QString& filter) override;
    QString folder(QWidget* parent, const QString& caption) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                    const QString& informative) override;
    void warn(QWidget* parent, const QString& title, const QString& text,
              const QString& informative) override;
    bool plink_options(QWidget* parent, brenn::PlinkOptions& options) override;
    void show_summary(QWidget* parent, const brenn::RunSummary& summary) override;
    void open_folder(const QString& folder) override;
    QString colour(QWidget* parent, const QString& title, const QString& initial) override;

  private:
    void record(const DialogCall& call);
    QString next_file_answer();
};
