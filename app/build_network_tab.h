#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brenn {
namespace mjn {
struct CladeOptions;
}

class Dialogs;
class JobProgressStrip;
class NetworkViewer;
struct JobStatus;
struct RunSummary;

// The "Build Network" page: an RDF file (prefilled with the last one the PLINK job wrote),
// epsilon and an output folder (beside the RDF file unless the user chose one), and for the
// picture and the NEXUS traits a groups file, the PLINK job's haplogroup calls (which of the
// two colours the pies when both are chosen), and the run log with the ISOGG table that name
// the links (the run log of the RDF file as the window remembers it, and the first page's
// ISOGG table, unless the user chose others); one network per clade (a level of the haplogroup
// calls) and the clock that gives the clades' ages in years. Submit builds the median-joining
// network on a worker thread, with its progress and Cancel in the window's progress strip,
// and shows the summary; "Fill NETWORK panel" hands the files just written to the NETWORK
// panel (the FDI for the workbook, the STA and the RDF for filtering). After a build the
// network's picture opens in a window of its own; "Show picture…" opens any picture Brenn
// drew there. The page parses no file; the engine's build does everything.
class BuildNetworkTab : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` must outlive the page; so must `strip`, which may be null (no progress shown).
    BuildNetworkTab(Dialogs& dialogs, JobProgressStrip* strip, QWidget* parent = nullptr);
    ~BuildNetworkTab() override;

    // The RDF file the PLINK job (or a filter run) has just written.
    void set_rdf_path(const QString& path);
    // The first page's ISOGG table, for the links' labels: taken unless the user chose one.
    void set_isogg_path(const QString& path);

    // The picture window; null until a picture was shown.
    NetworkViewer* viewer() const { return viewer_.get(); }

  signals:
    // The files of the last successful build.
    void fill_network_panel(const QString& fdi, const QString& sta, const QString& rdf);
    // A build has ended (finished, cancelled or failed), with the account of it.
    void run_ended(const brenn::JobStatus& status, const brenn::RunSummary& summary);

  private:
    QLineEdit* add_file_row(const QString& label, const char* name, const QString& caption,
                            const QString& filter);
    void browse_folder();
    void submit();
    void update_submit();
    // The RDF file changed: the output folder and the run log follow it, unless the user
    // chose them.
    void follow_rdf(const QString& rdf);
    void show_picture(const QString& path);
    void browse_picture();
    // The clade options of the page, or false after telling the user what is wrong.
    bool read_clades(mjn::CladeOptions& clades, bool have_calls);

    Dialogs& dialogs_;
    JobProgressStrip* strip_;
    QLineEdit* rdf_ = nullptr;
    QLineEdit* epsilon_ = nullptr;
    QLineEdit* out_dir_ = nullptr;
    QLineEdit* groups_ = nullptr;
    QLineEdit* haplogroups_ = nullptr;
    QComboBox* colour_by_ = nullptr;
    QLineEdit* run_log_ = nullptr;
    QLineEdit* isogg_ = nullptr;
    QLineEdit* per_clade_ = nullptr;
    QLineEdit* roots_ = nullptr;
    QLineEdit* mutation_rate_ = nullptr;
    QLineEdit* callable_bp_ = nullptr;
    QPushButton* submit_ = nullptr;
    QPushButton* fill_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    bool running_ = false;
    // Fields the page fills itself until the user types or browses into them.
    bool out_dir_chosen_ = false;
    bool run_log_chosen_ = false;
    bool isogg_chosen_ = false;
    QString fdi_, sta_, built_rdf_;
    std::unique_ptr<NetworkViewer> viewer_;
};

}  // namespace brenn
