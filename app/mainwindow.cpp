#include "mainwindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QPushButton>
#include <optional>

#include "app_resources.h"
#include "build_network_tab.h"
#include "common/job_status.h"
#include "common/version.h"
#include "job_progress_strip.h"
#include "network_panel.h"
#include "panel_frame.h"
#include "plink_panel.h"
#include "run_summary.h"
#include "standard_dialogs.h"
#include "statistics_tab.h"
#include "tab_font.h"
#include "ui_mainwindow.h"
#include "window_settings.h"

namespace {

// The tab font is shrunk until the widest label of the PLINK panel fits, but not below this.
constexpr int kSmallestTabFontSize = 8;

const QString kIsoggKey = QStringLiteral("Files/isogg");
const QString kAnnotationKey = QStringLiteral("Files/snpAnnotation");

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::MainWindow>()),
      own_dialogs_(std::make_unique<brenn::StandardDialogs>()),
      dialogs_(own_dialogs_.get()) {
    set_up_form();
}

MainWindow::MainWindow(brenn::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>()), dialogs_(&dialogs) {
    set_up_form();
}

MainWindow::~MainWindow() = default;

void MainWindow::set_up_form() {
    brenn::load_resources();  // the form loads the logo
    ui->setupUi(this);
    fit_tab_font();
    add_to_form();
    restore_shared_rows();
}

// The ISOGG table and the annotation file are the same for every data set: the rows take the
// files of the last session (when they are still there) and keep every later choice.
void MainWindow::restore_shared_rows() {
    const auto settings = brenn::window_settings();
    const QString isogg = settings->value(kIsoggKey).toString();
    if (!isogg.isEmpty() && QFileInfo::exists(isogg))
        ui->lineEdit_ISOGG_file_path->setText(isogg);
    const QString annotation = settings->value(kAnnotationKey).toString();
    if (!annotation.isEmpty() && QFileInfo::exists(annotation))
        ui->lineEdit_SNPAnnotation_file_path->setText(annotation);
    const auto keep = [](const QString& key) {
        return [key](const QString& path) { brenn::window_settings()->setValue(key, path); };
    };
    connect(ui->lineEdit_ISOGG_file_path, &QLineEdit::textChanged, this, keep(kIsoggKey));
    connect(ui->lineEdit_SNPAnnotation_file_path, &QLineEdit::textChanged, this,
            keep(kAnnotationKey));
}

void MainWindow::add_to_form() {
    // In the free space between the PLINK panel's Reset (ends at 145) and Submit (starts at
    // 280), level with them. Made before the strip and the page below, whose widgets follow it
    // in the order Tab walks.
    auto* more = new QPushButton(tr("More options…"), ui->Plink_Module);
    more->setObjectName(QStringLiteral("plink_pushButton_more_options"));
    more->setGeometry(153, 300, 119, 23);
    QFont button_font = more->font();
    button_font.setPointSize(11);
    more->setFont(button_font);

    // Tab walks the buttons under the panel left to right: Reset, More options…, Submit.
    setTabOrder(ui->plink_pushButton_reset, more);
    setTabOrder(more, ui->plink_pushButton_submit);

    progress_strip_ = new brenn::JobProgressStrip(ui->tabWidget, ui->logo_label, ui->centralWidget);
    frame_ = std::make_unique<brenn::PanelFrame>(*this, *dialogs_, *progress_strip_,
                                                 *ui->lineEdit_ISOGG_file_path);

    // The network builder's page goes between the two pages of the form.
    build_network_tab_ = new brenn::BuildNetworkTab(*dialogs_, progress_strip_, ui->tabWidget);
    ui->tabWidget->insertTab(1, build_network_tab_, tr("Build Network"));
    connect(build_network_tab_, &brenn::BuildNetworkTab::run_ended, this,
            [this](const brenn::JobStatus& status, const brenn::RunSummary& summary) {
                frame_->report_failure(status);
                frame_->show_summary(status, summary);
            });

    // The population tables follow the network builder's page.
    statistics_tab_ = new brenn::StatisticsTab(*dialogs_, progress_strip_, ui->tabWidget);
    ui->tabWidget->insertTab(2, statistics_tab_, tr("Statistics"));

    plink_panel_ = std::make_unique<brenn::PlinkPanel>(*ui, *frame_, more);
    network_panel_ = std::make_unique<brenn::NetworkPanel>(*ui, *frame_);
    // A new RDF file (and with it a run log the window now knows) goes to the Build Network
    // page; the NETWORK panel looks for its run log again.
    plink_panel_->rdf_written = [this](const QString& rdf) {
        build_network_tab_->set_rdf_path(rdf);
        network_panel_->run_logs_changed();
        statistics_tab_->set_rdf_path(rdf);
    };
    network_panel_->new_rdf_written = [this](const QString& rdf) {
        build_network_tab_->set_rdf_path(rdf);
    };
    connect(build_network_tab_, &brenn::BuildNetworkTab::run_ended, this,
            [this] { network_panel_->run_logs_changed(); });
    // The Build Network page labels the links with the first page's ISOGG table.
    connect(ui->lineEdit_ISOGG_file_path, &QLineEdit::textChanged, build_network_tab_,
            &brenn::BuildNetworkTab::set_isogg_path);
    // The files just built go to the NETWORK panel, and the first page comes to the front.
    connect(build_network_tab_, &brenn::BuildNetworkTab::fill_network_panel, this,
            [this](const QString& fdi, const QString& sta, const QString& rdf) {
                network_panel_->fill(fdi, sta, rdf);
                ui->tabWidget->setCurrentIndex(0);
            });

    // The About text says where the version goes; the build knows it.
    QString about = ui->textBrowser->toHtml();
    const std::string_view version = brenn::program_version();
    about.replace(QStringLiteral("@VERSION@"),
                  QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())));
    ui->textBrowser->setHtml(about);
}

// The form is laid out for Times at 12 points; where the system's Times is wider, the whole
// tab widget gets the largest size at which the longest label still fits its box.
void MainWindow::fit_tab_font() {
    const QLabel* widest = ui->label_CallingRateThresholdInFemaleSample;
    const QString family = QStringLiteral("Times");
    const std::optional<int> size = brenn::fitting_point_size(widest->text(), widest->width(),
                                                              family, 12, kSmallestTabFontSize);
    if (size)
        ui->tabWidget->setFont(QFont(family, *size));
}

// ---- shared rows -------------------------------------------------------------------------

void MainWindow::on_pushButton_browse_ISOGG_file_clicked() {
    frame_->browse_into(ui->lineEdit_ISOGG_file_path, tr("Open ISOGG File"),
                        tr("ISOGG File (*.txt)"));
}

// Both jobs need the ISOGG table: each panel's Submit follows it.
void MainWindow::on_lineEdit_ISOGG_file_path_textChanged(const QString& text) {
    const bool have_isogg = !text.isEmpty();
    plink_panel_->isogg_changed(have_isogg);
    network_panel_->isogg_changed(have_isogg);
}

void MainWindow::on_checkBox_SNPAnnotation_clicked(bool checked) {
    ui->lineEdit_SNPAnnotation_file_path->setEnabled(checked);
    ui->pushButton_browse_SNPAnnotation_file->setEnabled(checked);
    if (checked)
        ui->pushButton_browse_SNPAnnotation_file->click();
}

void MainWindow::on_pushButton_browse_SNPAnnotation_file_clicked() {
    frame_->browse_into(ui->lineEdit_SNPAnnotation_file_path, tr("Open SNP Annotation File"),
                        tr("SNP Annotation File (*.txt)"));
}

// ---- closing -----------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    if (progress_strip_->busy() &&
        !dialogs_->ask_yes_no(this, tr("Notice"), tr("A job is still running. Cancel it?"),
                              tr("Yes cancels the job and closes the window; the job leaves "
                                 "every old file as it was and no new one. No keeps "
                                 "the window open and the job running."))) {
        event->ignore();
        return;
    }
    frame_->set_closing();
    progress_strip_->cancel_all();
    event->accept();
}
