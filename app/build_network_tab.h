#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brenn {

class Dialogs;

// The "Build Network" page: an RDF file (prefilled with the last one the PLINK job wrote),
// epsilon and an output folder; Submit builds the median-joining network on a worker thread
// and shows the summary; "Fill NETWORK panel" hands the files just written to the NETWORK
// panel (the FDI for the workbook, the STA and the RDF for filtering). The page parses no
// file; the engine's build does everything.
class BuildNetworkTab : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` must outlive the page.
    BuildNetworkTab(Dialogs& dialogs, QWidget* parent = nullptr);

    // The RDF file the PLINK job has just written.
    void set_rdf_path(const QString& path);

  signals:
    // The files of the last successful build.
    void fill_network_panel(const QString& fdi, const QString& sta, const QString& rdf);

  private:
    void browse_rdf();
    void browse_folder();
    void submit();
    void update_submit();

    Dialogs& dialogs_;
    QLineEdit* rdf_ = nullptr;
    QLineEdit* epsilon_ = nullptr;
    QLineEdit* out_dir_ = nullptr;
    QPushButton* submit_ = nullptr;
    QPushButton* fill_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    bool running_ = false;
    QString fdi_, sta_, built_rdf_;
};

}  // namespace brenn
