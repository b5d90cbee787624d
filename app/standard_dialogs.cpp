#include "standard_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace brenn {

QString StandardDialogs::open_file(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString StandardDialogs::save_file(QWidget* parent, const QString& caption,
                                   const QString& proposed_name, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, proposed_name, filter);
}

QString StandardDialogs::folder(QWidget* parent, const QString& caption) {
    return QFileDialog::getExistingDirectory(parent, caption, QString(), QFileDialog::ShowDirsOnly);
}

bool StandardDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

void StandardDialogs::warn(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace brenn
