#pragma once

#include "dialogs.h"

namespace brenn {

// The platform's standard file dialogs and message boxes, the window's own dialogs, and the
// desktop's file manager. Every file or folder dialog starts in the folder of the last one
// the user accepted, in this session or the last (the dialog's own default before that).
class StandardDialogs : public Dialogs {
  public:
    StandardDialogs();

    using Dialogs::ask_yes_no;
    using Dialogs::warn;

    QString open_file(QWidget* parent, const QString& caption, const QString& filter) override;
    QString save_file(QWidget* parent, const QString& caption, const QString& proposed_name,
                      const QString& filter) override;
    QString folder(QWidget* parent, const QString& caption) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                    const QString& informative) override;
    void warn(QWidget* parent, const QString& title, const QString& text,
              const QString& informative) override;
    bool plink_options(QWidget* parent, PlinkOptions& options) override;
    void show_summary(QWidget* parent, const RunSummary& summary) override;
    void open_folder(const QString& folder) override;
    QString colour(QWidget* parent, const QString& title, const QString& initial) override;

    // Where the next file or folder dialog starts; empty before the first accepted one.
    const QString& last_folder() const { return last_folder_; }

  private:
    // Remembers the folder of an accepted file (its parent folder) or folder (itself).
    QString remember(const QString& chosen, bool is_folder);

    QString last_folder_;
};

}  // namespace brenn
