#include "scripted_dialogs.h"

#include <QCoreApplication>

#include "temporary_settings.h"

// Every window test program uses the scripted dialogs, so this is where each one moves onto
// settings of its own before its application object has made a single widget.
Q_COREAPP_STARTUP_FUNCTION(use_temporary_settings)

QList<DialogCall> ScriptedDialogs::of_kind(DialogCall::Kind kind) const {
    QList<DialogCall> out;
    for (const DialogCall& c : calls)
        if (c.kind == kind)
            out << c;
    return out;
}

void ScriptedDialogs::record(const DialogCall& call) {
    calls << call;
    if (on_call)
        on_call(call);
}

QString ScriptedDialogs::next_file_answer() {
    return file_answers.isEmpty() ? QString() : file_answers.takeFirst();
}

QString ScriptedDialogs::open_file(QWidget* parent, const QString& caption, const QString& filter) {
    record({DialogCall::OpenFile, parent, caption, filter, {}, {}});
    return next_file_answer();
}

QString ScriptedDialogs::save_file(QWidget* parent, const QString& caption,
                                   const QString& proposed_name, const QString& filter) {
    record({DialogCall::SaveFile, parent, caption, filter, proposed_name, {}});
    return next_file_answer();
}

QString ScriptedDialogs::folder(QWidget* parent, const QString& caption) {
    record({DialogCall::Folder, parent, caption, {}, {}, {}});
    return next_file_answer();
}

bool ScriptedDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                                 const QString& informative) {
    record({DialogCall::Question, parent, title, text, {}, informative});
    return question_answers.isEmpty() ? false : question_answers.takeFirst();
}

void ScriptedDialogs::warn(QWidget* parent, const QString& title, const QString& text,
                           const QString& informative) {
    record({DialogCall::Warning, parent, title, text, {}, informative});
}

bool ScriptedDialogs::plink_options(QWidget* parent, brenn::PlinkOptions& options) {
    record({DialogCall::MoreOptions, parent, {}, {}, {}, {}});
    if (!plink_options_answer)
        return false;
    options = *plink_options_answer;
    return true;
}

void ScriptedDialogs::show_summary(QWidget* parent, const brenn::RunSummary& summary) {
    summaries << summary;
    record({DialogCall::Summary, parent, summary.title, summary.outcome, {}, {}});
}

QString ScriptedDialogs::colour(QWidget* parent, const QString& title, const QString& initial) {
    record({DialogCall::Colour, parent, title, initial, {}, {}});
    return colour_answers.isEmpty() ? QString() : colour_answers.takeFirst();
}

void ScriptedDialogs::open_folder(const QString& folder) {
    record({DialogCall::OpenFolder, nullptr, {}, folder, {}, {}});
}
