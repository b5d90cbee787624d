#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "formats/table_files.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSvgWidget;
class QTabWidget;
class QTableWidget;

namespace brenn {

class Dialogs;
class JobProgressStrip;

// The "Statistics" page: the inputs of `brenn stats` (an RDF file, prefilled with the last one
// the PLINK job wrote, a groups file, the haplogroup calls with the depth of the frequencies,
// the permutations and their seed, an output folder). Submit runs the engine's statistics job
// on a worker thread with its progress and Cancel in the window's progress strip; then the
// summary, a table view of every table the job made (chosen by name), the figures (the
// frequency bars and the scaling of pairwise Phi_ST), and "Open output folder". The page
// parses no file: the tables come from the job's summary; the figures are the SVG files it
// wrote, drawn by Qt SVG.
class StatisticsTab : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` must outlive the page; so must `strip`, which may be null.
    StatisticsTab(Dialogs& dialogs, JobProgressStrip* strip, QWidget* parent = nullptr);
    ~StatisticsTab() override;

    void set_rdf_path(const QString& path);

  private:
    QLineEdit* add_file_row(const QString& label, const char* name, const QString& caption,
                            const QString& filter);
    void submit();
    void update_submit();
    void show_table(int index);

    Dialogs& dialogs_;
    JobProgressStrip* strip_;
    QLineEdit* rdf_ = nullptr;
    QLineEdit* groups_ = nullptr;
    QLineEdit* haplogroups_ = nullptr;
    QComboBox* level_ = nullptr;
    QLineEdit* permutations_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QLineEdit* out_dir_ = nullptr;
    QPushButton* submit_ = nullptr;
    QPushButton* open_folder_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QComboBox* table_choice_ = nullptr;
    QTableWidget* table_ = nullptr;
    QSvgWidget* chart_ = nullptr;
    QSvgWidget* scaling_ = nullptr;
    QTabWidget* views_ = nullptr;
    bool running_ = false;
    QString folder_;
    std::vector<TextTable> tables_;
};

}  // namespace brenn
