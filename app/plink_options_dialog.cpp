#include "plink_options_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs.h"

namespace brenn {

namespace {

// Every text of the window, its dialogs included, is translated in one context.
QString tr_window(const char* text) {
    return QCoreApplication::translate("MainWindow", text);
}

// A hint under a control, in the dialog's smaller grey text.
QLabel* hint(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

}  // namespace

PlinkOptionsDialog::PlinkOptionsDialog(Dialogs& dialogs, const PlinkOptions& options,
                                       QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      y_only_(new QCheckBox(tr_window("Y-chromosome SNPs only"))),
      unique_short_names_(new QCheckBox(tr_window("Unique short names"))),
      sex_file_(new QLineEdit),
      haplogroup_table_(new QLineEdit) {
    setObjectName(QStringLiteral("PlinkOptionsDialog"));
    setWindowTitle(tr_window("More PLINK Options"));
    y_only_->setObjectName(QStringLiteral("checkBox_YOnly"));
    unique_short_names_->setObjectName(QStringLiteral("checkBox_UniqueShortNames"));
    sex_file_->setObjectName(QStringLiteral("lineEdit_SexFile_path"));
    haplogroup_table_->setObjectName(QStringLiteral("lineEdit_HaplogroupTable_path"));
    y_only_->setChecked(options.y_only);
    unique_short_names_->setChecked(options.unique_short_names);
    sex_file_->setText(options.sex_file);
    haplogroup_table_->setText(options.haplogroup_table);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(y_only_);
    layout->addWidget(
        hint(tr_window("Leaves out the SNPs that the MAP file puts on any other "
                       "chromosome (Y, 24 and chrY count as Y); on the command line, "
                       "--y-only.")));
    layout->addWidget(unique_short_names_);
    layout->addWidget(
        hint(tr_window("SNPs whose short names clash always get a unique name of at "
                       "most 8 characters from their position, in the RDF file and "
                       "Brenn.log alike; the box is kept for older settings and changes "
                       "nothing more (on the command line, --unique-short-names).")));

    // A file row: the path (typed or browsed), its Browse button and a Clear button.
    auto file_row = [this](QLineEdit* field, const char* name, const QString& caption,
                           const QString& filter) {
        auto* row = new QHBoxLayout;
        auto* browse = new QPushButton(tr_window("Browse"));
        browse->setObjectName(QStringLiteral("pushButton_browse_%1").arg(QLatin1String(name)));
        field->setClearButtonEnabled(true);
        connect(browse, &QPushButton::clicked, this,
                [this, field, caption, filter] { browse_into(field, caption, filter); });
        row->addWidget(field, 1);
        row->addWidget(browse);
        return row;
    };
    auto* files = new QFormLayout;
    files->addRow(tr_window("Sex File (VCF input):"),
                  file_row(sex_file_, "SexFile", tr_window("Open Sex File"),
                           tr_window("Sex File (*.txt *.tsv *.sex);;All Files (*)")));
    files->addRow(tr_window("Haplogroup Table:"),
                  file_row(haplogroup_table_, "HaplogroupTable", tr_window("Open Haplogroup Table"),
                           tr_window("Haplogroup Table (*.txt *.tsv);;All Files (*)")));
    layout->addSpacing(8);
    layout->addLayout(files);
    layout->addWidget(
        hint(tr_window("The sex file holds \"ID SEX\" lines, or \"FID IID SEX\" lines as "
                       "plink --update-sex reads them (the sample FID_IID), with PLINK sex "
                       "codes (1 male, 2 female) for the samples of a VCF file; a header "
                       "line is skipped. With a haplogroup table, each man's haplogroup call "
                       "is written beside the RDF file. Leave a field empty to go without.")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(520);
}

PlinkOptions PlinkOptionsDialog::options() const {
    return {y_only_->isChecked(), unique_short_names_->isChecked(), sex_file_->text().trimmed(),
            haplogroup_table_->text().trimmed()};
}

void PlinkOptionsDialog::browse_into(QLineEdit* field, const QString& caption,
                                     const QString& filter) {
    const QString path = dialogs_.open_file(this, caption, filter);
    if (!path.isEmpty())
        field->setText(path);
}

}  // namespace brenn
