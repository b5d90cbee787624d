#pragma once

#include <QMainWindow>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

#include "plink_options.h"

namespace Ui {
class MainWindow;
}
namespace brenn {
class BuildNetworkTab;
class Dialogs;
class JobProgressStrip;
struct JobStatus;
struct RunSummary;
}  // namespace brenn
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

// The one window: the shared ISOGG and annotation rows, the PLINK panel and the NETWORK panel
// on the first page, the About page on the second. Its slots are connected by name when the
// form is set up. Every dialog goes through a brenn::Dialogs, the platform's standard dialogs
// unless the caller hands in its own.
//
// The class stays outside namespace brenn because its name is the translation context of all
// its texts ("MainWindow").
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);
    // `dialogs` must outlive the window.
    explicit MainWindow(brenn::Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

  protected:
    // Closing during a run asks whether to cancel it.
    void closeEvent(QCloseEvent* event) override;

  private slots:
    void on_pushButton_browse_ISOGG_file_clicked();
    void on_checkBox_SNPAnnotation_clicked(bool checked);
    void on_pushButton_browse_SNPAnnotation_file_clicked();
    void on_pushButton_browse_PED_file_clicked();
    void on_pushButton_browse_MAP_file_clicked();
    void on_checkBox_AnalyzeSamplesWithoutGenderAnnotation_clicked(bool checked);
    void on_lineEdit_MissingRateThresholdInMaleSample_editingFinished();
    void on_lineEdit_CallingRateThresholdInFemaleSample_editingFinished();
    void on_lineEdit_FemaleThreshold_editingFinished();
    void on_plink_pushButton_reset_clicked();
    void on_pushButton_browse_FDI_file_clicked();
    void on_pushButton_browse_STA_file_clicked();
    void on_pushButton_browse_RDF_file_clicked();
    void on_checkBox_fliterRecurrentMutation_clicked(bool checked);
    void on_network_pushButton_reset_clicked();
    void on_lineEdit_ISOGG_file_path_textChanged(const QString& text);
    void on_plink_pushButton_submit_clicked();
    void on_network_pushButton_submit_clicked();
    void on_checkBox_DataWithFemaleSamples_clicked(bool checked);

  private:
    void set_up_form();
    // What the designed form does not hold: "More options…", the progress strip, the
    // version on the About page.
    void add_to_form();
    void on_more_options_clicked();
    void fill_network_panel(const QString& fdi, const QString& sta, const QString& rdf);
    void fit_tab_font();
    // Asks for a file to open and puts the chosen path into `field`; true when one was chosen.
    bool browse_into(QLineEdit* field, const QString& caption, const QString& filter);
    void check_threshold(QLineEdit* field, const QLabel* label);
    // A "Notice" that Submit cannot start, naming the empty field; false when none is empty.
    bool report_empty_field(
        std::initializer_list<std::pair<const QLineEdit*, const QLabel*>> required);
    // Runs a job with its panel's submit button disabled and waits for it (see
    // run_and_wait); then ends its entry `progress` of the progress strip.
    void run_job(QThread& job, QPushButton* submit, bool& running, int progress);
    // One "Notice" box when a job failed; nothing when it succeeded or was cancelled.
    void report_failure(const brenn::JobStatus& status);
    // The summary after a run that was not a failure (unless the window is closing).
    void show_summary(const brenn::JobStatus& status, const brenn::RunSummary& summary);

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<brenn::Dialogs> own_dialogs_;
    brenn::Dialogs* dialogs_;
    // While a job runs its submit button stays disabled, whatever the ISOGG path does.
    bool plink_running_ = false;
    bool network_running_ = false;
    bool closing_ = false;
    brenn::PlinkOptions plink_options_;
    brenn::JobProgressStrip* progress_strip_ = nullptr;
    brenn::BuildNetworkTab* build_network_tab_ = nullptr;
};
