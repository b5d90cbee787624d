#pragma once

// The rows the pages of the window are built from: named buttons and fields (the names are
// what the window tests find them by), and a labelled file field with its Browse button.

#include <QByteArray>
#include <QString>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brenn {

class Dialogs;

QPushButton* named_button(const QString& text, const char* name, QWidget* parent);
QLineEdit* named_field(const char* name, QWidget* parent);

// A labelled field with its Browse button on a new row of `grid` on `page`, named
// PREFIX_lineEdit_NAME_path and PREFIX_pushButton_browse_NAME. Browse asks for an existing
// file; a file chosen goes into the field, and then to `chosen` when one is given.
QLineEdit* add_file_row(QWidget* page, QGridLayout* grid, Dialogs& dialogs,
                        const QByteArray& prefix, const QString& label, const char* name,
                        const QString& caption, const QString& filter,
                        std::function<void(QLineEdit*)> chosen = {});

}  // namespace brenn
