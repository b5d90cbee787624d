#pragma once

#include "dialogs.h"

namespace brenn {

// The platform's standard file dialogs and message boxes.
class StandardDialogs : public Dialogs {
  public:
    QString open_file(QWidget* parent, const QString& caption, const QString& filter) override;
    QString save_file(QWidget* parent, const QString& caption, const QString& proposed_name,
                      const QString& filter) override;
    QString folder(QWidget* parent, const QString& caption) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    void warn(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace brenn
