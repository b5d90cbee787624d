#include "standard_dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "plink_options_dialog.h"
#include "run_summary_dialog.h"
#include "window_settings.h"

namespace brenn {

namespace {
const QString kLastFolderKey = QStringLiteral("Dialogs/lastFolder");
}  // namespace

StandardDialogs::StandardDialogs()
    : last_folder_(window_settings()->value(kLastFolderKey).toString()) {}

QString StandardDialogs::remember(const QString& chosen, bool is_folder) {
    if (chosen.isEmpty())
        return chosen;
    last_folder_ = is_folder ? chosen : QFileInfo(chosen).absolutePath();
    window_settings()->setValue(kLastFolderKey, last_folder_);
    return chosen;
}

QString StandardDialogs::open_file(QWidget* parent, const QString& caption, const QString& filter) {
    return remember(QFileDialog::getOpenFileName(parent, caption, last_folder_, filter), false);
}

QString StandardDialogs::save_file(QWidget* parent, const QString& caption,
                                   const QString& proposed_name, const QString& filter) {
    const QString start = QFileInfo(proposed_name).isAbsolute() || last_folder_.isEmpty()
                              ? proposed_name
                              : QDir(last_folder_).filePath(proposed_name);
    return remember(QFileDialog::getSaveFileName(parent, caption, start, filter), false);
}

QString StandardDialogs::folder(QWidget* parent, const QString& caption) {
    return remember(
        QFileDialog::getExistingDirectory(parent, caption, last_folder_, QFileDialog::ShowDirsOnly),
        true);
}

bool StandardDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                                 const QString& informative) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setInformativeText(informative);
    return box.exec() == QMessageBox::Yes;
}

void StandardDialogs::warn(QWidget* parent, const QString& title, const QString& text,
                           const QString& informative) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setInformativeText(informative);
    box.exec();
}

bool StandardDialogs::plink_options(QWidget* parent, PlinkOptions& options) {
    PlinkOptionsDialog dialog(*this, options, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.options();
    return true;
}

void StandardDialogs::show_summary(QWidget* parent, const RunSummary& summary) {
    RunSummaryDialog dialog(*this, summary, parent);
    dialog.exec();
}

void StandardDialogs::open_folder(const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString StandardDialogs::colour(QWidget* parent, const QString& title, const QString& initial) {
    const QColor chosen = QColorDialog::getColor(QColor(initial), parent, title);
    return chosen.isValid() ? chosen.name(QColor::HexRgb).toUpper() : QString();
}

}  // namespace brenn
