#pragma once

#include <QDialog>

#include "plink_options.h"

class QCheckBox;
class QLineEdit;

namespace brenn {

class Dialogs;

// The "More options…" dialog of the PLINK panel: two check boxes and two file rows. It only
// edits a PlinkOptions value; its Browse buttons ask through the window's dialogs, so they
// start in the folder last used like every other file dialog of the window.
class PlinkOptionsDialog : public QDialog {
    Q_OBJECT

  public:
    PlinkOptionsDialog(Dialogs& dialogs, const PlinkOptions& options, QWidget* parent = nullptr);

    PlinkOptions options() const;

  private:
    void browse_into(QLineEdit* field, const QString& caption, const QString& filter);

    Dialogs& dialogs_;
    QCheckBox* y_only_;
    QCheckBox* unique_short_names_;
    QLineEdit* sex_file_;
    QLineEdit* haplogroup_table_;
};

}  // namespace brenn
