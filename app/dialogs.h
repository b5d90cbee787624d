#pragma once

#include <QString>

class QWidget;

namespace brenn {

struct PlinkOptions;
struct RunSummary;

// Everything the window asks the user through a modal dialog, and the one call it makes to
// the desktop. The window talks to this interface only, so that the same handlers run with the
// platform's standard dialogs and, in the tests, with scripted answers.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Standard open-file dialog, starting in the folder last used. Empty when cancelled.
    virtual QString open_file(QWidget* parent, const QString& caption, const QString& filter) = 0;

    // Standard save-file dialog proposing `proposed_name` (a bare name goes into the folder
    // last used); it asks itself before an existing file is chosen. Empty when cancelled.
    virtual QString save_file(QWidget* parent, const QString& caption, const QString& proposed_name,
                              const QString& filter) = 0;

    // Standard folder dialog, starting in the folder last used. Empty when cancelled.
    virtual QString folder(QWidget* parent, const QString& caption) = 0;

    // Warning box with the buttons Yes and No, No being the default; true only when the user
    // answers Yes. `informative` is the smaller detail text under `text` (none when empty).
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                            const QString& informative) = 0;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
        return ask_yes_no(parent, title, text, QString());
    }

    // Warning box with one OK button. A null parent gives a box of its own.
    virtual void warn(QWidget* parent, const QString& title, const QString& text,
                      const QString& informative) = 0;
    void warn(QWidget* parent, const QString& title, const QString& text) {
        warn(parent, title, text, QString());
    }

    // The further PLINK options, edited in a dialog; true (and `options` changed) on OK.
    virtual bool plink_options(QWidget* parent, PlinkOptions& options) = 0;

    // The account of a finished or cancelled run, with its "Open output folder" button.
    virtual void show_summary(QWidget* parent, const RunSummary& summary) = 0;

    // Shows `folder` in the desktop's file manager.
    virtual void open_folder(const QString& folder) = 0;
    // Standard colour dialog starting at `initial` ("#RRGGBB"); the colour chosen in the same
    // form, empty when cancelled.
    virtual QString colour(QWidget* parent, const QString& title, const QString& initial) = 0;
};

}  // namespace brenn
