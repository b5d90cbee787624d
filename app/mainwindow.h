#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

namespace Ui {
class MainWindow;
}
namespace brenn {
class BuildNetworkTab;
class Dialogs;
class JobProgressStrip;
class NetworkPanel;
class PanelFrame;
class PlinkPanel;
class StatisticsTab;
}  // namespace brenn

// The one window, as a frame around its parts: the tabs (the first page with the shared
// ISOGG and annotation rows, the PLINK panel and the NETWORK panel; the Build Network page;
// the Statistics page; the About page), the progress strip beside the tabs, and the account after
// every run (brenn::PanelFrame). The panels are brenn::PlinkPanel and brenn::NetworkPanel; the
// shared rows' slots are the window's own and are connected by name when the form is set up. Every
// dialog goes through a brenn::Dialogs, the platform's standard dialogs unless the caller
// hands in its own.
//
// The class stays outside namespace brenn because its name is the translation context of all
// its texts and its panels' ("MainWindow").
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
    void on_lineEdit_ISOGG_file_path_textChanged(const QString& text);

  private:
    void set_up_form();
    // What the designed form does not hold: "More options…", the progress strip, the Build
    // Network page, the version on the About page; then the panels that drive the form.
    void add_to_form();
    void fit_tab_font();
    void restore_shared_rows();

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<brenn::Dialogs> own_dialogs_;
    brenn::Dialogs* dialogs_;
    brenn::JobProgressStrip* progress_strip_ = nullptr;
    brenn::BuildNetworkTab* build_network_tab_ = nullptr;
    brenn::StatisticsTab* statistics_tab_ = nullptr;
    std::unique_ptr<brenn::PanelFrame> frame_;
    std::unique_ptr<brenn::PlinkPanel> plink_panel_;
    std::unique_ptr<brenn::NetworkPanel> network_panel_;
};
