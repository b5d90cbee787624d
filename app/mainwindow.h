#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

namespace Ui {
class MainWindow;
}
namespace brenn {
class Dialogs;
struct JobStatus;
}  // namespace brenn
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
    void fit_tab_font();
    // Asks for a file to open and puts the chosen path into `field`; true when one was chosen.
    bool browse_into(QLineEdit* field, const QString& caption, const QString& filter);
    void check_threshold(QLineEdit* field);
    // Runs a job with its panel's submit button disabled and waits for it (see run_and_wait).
    void run_job(QThread& job, QPushButton* submit, bool& running);
    // One "Notice" box when a job stopped early; nothing when it succeeded.
    void report_failure(const brenn::JobStatus& status);

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<brenn::Dialogs> own_dialogs_;
    brenn::Dialogs* dialogs_;
    // While a job runs its submit button stays disabled, whatever the ISOGG path does.
    bool plink_running_ = false;
    bool network_running_ = false;
};
