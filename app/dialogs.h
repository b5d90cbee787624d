#pragma once

#include <QString>

class QWidget;

namespace brenn {

// Everything the window asks the user through a modal dialog. The window talks to this
// interface only, so that the same handlers run with the platform's standard dialogs and,
// in the tests, with scripted answers.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Standard open-file dialog with an empty start folder. Empty when cancelled.
    virtual QString open_file(QWidget* parent, const QString& caption, const QString& filter) = 0;

    // Standard save-file dialog proposing `proposed_name` in the dialog's default folder; it
    // asks itself before an existing file is chosen. Empty when cancelled.
    virtual QString save_file(QWidget* parent, const QString& caption, const QString& proposed_name,
                              const QString& filter) = 0;

    // Standard folder dialog with an empty start folder. Empty when cancelled.
    virtual QString folder(QWidget* parent, const QString& caption) = 0;

    // Warning box with the buttons Yes and No; true only when the user answers Yes.
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;

    // Warning box with one OK button. A null parent gives a box of its own.
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
};

}  // namespace brenn
