#include "mainwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "app_resources.h"
#include "build_network_tab.h"
#include "common/job_status.h"
#include "common/output_guard.h"
#include "common/output_names.h"
#include "common/version.h"
#include "genotypes/genotype_format.h"
#include "job_progress_strip.h"
#include "job_runner.h"
#include "jobs/network_job.h"
#include "jobs/plink_params.h"
#include "local_path.h"
#include "network_thread.h"
#include "plink_thread.h"
#include "run_summary.h"
#include "standard_dialogs.h"
#include "tab_font.h"
#include "thresholds.h"
#include "ui_mainwindow.h"

namespace {

// The tab font is shrunk until the widest label of the PLINK panel fits, but not below this.
constexpr int kSmallestTabFontSize = 8;

// Applies one of the engine's path rules (shared with the command line) to a window path.
template <typename Rule>
QString apply_path_rule(Rule rule, const QString& path) {
    return brenn::from_local_path(rule(brenn::to_local_path(path)));
}

// The NETWORK job's files in the output folder, joined with the platform's own separator.
struct NetworkOutputs {
    QString report;
    QString link;
    QString annotation;
    QString new_rdf;    // filter mode only
    QString new_fasta;  // filter mode only: the name the job writes its FASTA file under

    // Files whose presence makes the window ask before a run.
    QStringList guarded(bool filter_mode) const {
        QStringList files{report, link, annotation};
        if (filter_mode)
            files << new_rdf << new_fasta;
        return files;
    }
    // Files removed when the user agrees to replace them. In filter mode the job writes no
    // link workbook, so an old one is left alone.
    QStringList replaced(bool filter_mode) const {
        if (filter_mode)
            return {report, annotation, new_rdf, new_fasta};
        return {report, link, annotation};
    }
};

// A run the user stopped is not a failure: it ends with its summary.
bool is_cancelled(const brenn::JobStatus& status) {
    return status.was_cancelled();
}

NetworkOutputs network_outputs(const QString& folder, bool filter_mode) {
    const brenn::NetworkOutputNames names =
        brenn::network_output_names(brenn::to_local_path(folder), filter_mode);
    auto native = [](const std::string& path) {
        return QDir::toNativeSeparators(brenn::from_local_path(path));
    };
    NetworkOutputs out{native(names.report), native(names.link), native(names.annotation), {}, {}};
    if (filter_mode) {
        out.new_rdf = native(brenn::new_rdf_path_of(names.report));
        out.new_fasta = native(brenn::new_fasta_path_of(names.report));
    }
    return out;
}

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
}

void MainWindow::add_to_form() {
    // In the free space between the PLINK panel's Reset (ends at 145) and Submit (starts at
    // 280), level with them.
    auto* more = new QPushButton(tr("More options…"), ui->Plink_Module);
    more->setObjectName(QStringLiteral("plink_pushButton_more_options"));
    more->setGeometry(153, 300, 119, 23);
    QFont button_font = more->font();
    button_font.setPointSize(11);
    more->setFont(button_font);
    connect(more, &QPushButton::clicked, this, &MainWindow::on_more_options_clicked);

    progress_strip_ = new brenn::JobProgressStrip(ui->tabWidget, ui->logo_label, ui->centralWidget);

    // The network builder's page goes between the two pages of the form.
    build_network_tab_ = new brenn::BuildNetworkTab(*dialogs_, progress_strip_, ui->tabWidget);
    ui->tabWidget->insertTab(1, build_network_tab_, tr("Build Network"));
    connect(build_network_tab_, &brenn::BuildNetworkTab::fill_network_panel, this,
            &MainWindow::fill_network_panel);
    connect(build_network_tab_, &brenn::BuildNetworkTab::run_ended, this,
            [this](const brenn::JobStatus& status, const brenn::RunSummary& summary) {
                report_failure(status);
                show_summary(status, summary);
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

bool MainWindow::browse_into(QLineEdit* field, const QString& caption, const QString& filter) {
    const QString path = dialogs_->open_file(this, caption, filter);
    if (path.isEmpty())
        return false;
    field->setText(path);
    return true;
}

void MainWindow::on_pushButton_browse_ISOGG_file_clicked() {
    browse_into(ui->lineEdit_ISOGG_file_path, tr("Open ISOGG File"), tr("ISOGG File (*.txt)"));
}

void MainWindow::on_lineEdit_ISOGG_file_path_textChanged(const QString& text) {
    const bool have_isogg = !text.isEmpty();
    ui->plink_pushButton_submit->setEnabled(have_isogg && !plink_running_);
    ui->network_pushButton_submit->setEnabled(have_isogg && !network_running_);
}

void MainWindow::on_checkBox_SNPAnnotation_clicked(bool checked) {
    ui->lineEdit_SNPAnnotation_file_path->setEnabled(checked);
    ui->pushButton_browse_SNPAnnotation_file->setEnabled(checked);
    if (checked)
        ui->pushButton_browse_SNPAnnotation_file->click();
}

void MainWindow::on_pushButton_browse_SNPAnnotation_file_clicked() {
    browse_into(ui->lineEdit_SNPAnnotation_file_path, tr("Open SNP Annotation File"),
                tr("SNP Annotation File (*.txt)"));
}

// ---- PLINK panel -------------------------------------------------------------------------

namespace {

bool is_vcf_path(const QString& path) {
    return brenn::genotype_format_of(path.toStdString()) == brenn::GenotypeFormat::Vcf;
}

}  // namespace

// The PED row also takes the .bed file of a PLINK binary trio, whose .bim file beside it goes
// into the MAP row and whose .fam file the row's tooltip names, or a VCF/BCF file.
void MainWindow::on_pushButton_browse_PED_file_clicked() {
    if (!browse_into(ui->lineEdit_PED_file_path, tr("Open PED File"),
                     tr("PED File (*.ped);;PLINK binary (*.bed);;VCF/BCF (*.vcf *.vcf.gz *.bcf)")))
        return;
    const QString genotypes = ui->lineEdit_PED_file_path->text();
    ui->lineEdit_PED_file_path->setToolTip(QString());
    // A VCF or BCF file holds its SNPs itself: the MAP row stays empty.
    if (is_vcf_path(genotypes)) {
        ui->lineEdit_MAP_file_path->clear();
        return;
    }
    const bool binary =
        brenn::genotype_format_of(genotypes.toStdString()) == brenn::GenotypeFormat::PlinkBinary;
    const QString map =
        apply_path_rule(binary ? brenn::bim_path_of : brenn::map_path_of, genotypes);
    // No MAP beside the new PED: the previous data set's MAP must not stay in the field.
    ui->lineEdit_MAP_file_path->setText(QFile::exists(map) ? map : QString());
    ui->lineEdit_PED_file_path->setToolTip(
        binary ? tr("PLINK binary trio: with %1 and %2")
                     .arg(QDir::toNativeSeparators(map),
                          QDir::toNativeSeparators(apply_path_rule(brenn::fam_path_of, genotypes)))
               : QString());
}

void MainWindow::on_pushButton_browse_MAP_file_clicked() {
    if (!browse_into(ui->lineEdit_MAP_file_path, tr("Open MAP File"), tr("MAP File (*.map)")))
        return;
    const QString ped = apply_path_rule(brenn::ped_path_of, ui->lineEdit_MAP_file_path->text());
    if (QFile::exists(ped))
        ui->lineEdit_PED_file_path->setText(ped);
}

void MainWindow::on_checkBox_DataWithFemaleSamples_clicked(bool checked) {
    ui->lineEdit_CallingRateThresholdInFemaleSample->setEnabled(checked);
}

void MainWindow::on_checkBox_AnalyzeSamplesWithoutGenderAnnotation_clicked(bool checked) {
    ui->lineEdit_FemaleThreshold->setEnabled(checked);
    if (!checked)
        ui->lineEdit_FemaleThreshold->clear();
}

void MainWindow::check_threshold(QLineEdit* field, const QLabel* label) {
    const QString text = field->text();
    if (text.isEmpty())
        return;
    const std::optional<double> value = brenn::threshold_number(text);
    if (value && brenn::is_rate(*value))
        return;
    // Emptied before the box opens: the box takes the focus, which finishes the edit once
    // more, and the second check must find nothing to complain about.
    field->clear();
    dialogs_->warn(this, tr("Warning"), tr("Input value is a decimal,\nranging from 0 to 1."),
                   tr("\"%1\" was not accepted in the field \"%2\"; the field is empty again, so "
                      "its default applies.")
                       .arg(text, label->text()));
}

void MainWindow::on_lineEdit_MissingRateThresholdInMaleSample_editingFinished() {
    check_threshold(ui->lineEdit_MissingRateThresholdInMaleSample,
                    ui->label_MissingRateThresholdInMaleSample);
}

void MainWindow::on_lineEdit_CallingRateThresholdInFemaleSample_editingFinished() {
    check_threshold(ui->lineEdit_CallingRateThresholdInFemaleSample,
                    ui->label_CallingRateThresholdInFemaleSample);
}

void MainWindow::on_lineEdit_FemaleThreshold_editingFinished() {
    check_threshold(ui->lineEdit_FemaleThreshold, ui->label_FemaleThreshold);
}

void MainWindow::on_plink_pushButton_reset_clicked() {
    ui->lineEdit_PED_file_path->clear();
    ui->lineEdit_MAP_file_path->clear();
    ui->lineEdit_FemaleThreshold->clear();
    ui->lineEdit_CallingRateThresholdInFemaleSample->clear();
    ui->lineEdit_MissingRateThresholdInMaleSample->clear();
    ui->lineEdit_FemaleThreshold->setEnabled(false);
    ui->checkBox_AnalyzeSamplesWithoutGenderAnnotation->setChecked(false);
    ui->checkBox_DataWithFemaleSamples->setChecked(false);
    ui->lineEdit_CallingRateThresholdInFemaleSample->setEnabled(false);
}

void MainWindow::on_plink_pushButton_submit_clicked() {
    const QString isogg = ui->lineEdit_ISOGG_file_path->text();
    const QString ped = ui->lineEdit_PED_file_path->text();
    const QString map = ui->lineEdit_MAP_file_path->text();
    const bool infer_sex = ui->checkBox_AnalyzeSamplesWithoutGenderAnnotation->isChecked();
    const bool with_females = ui->checkBox_DataWithFemaleSamples->isChecked();
    const bool vcf = is_vcf_path(ped);
    if (vcf ? report_empty_field({{ui->lineEdit_ISOGG_file_path, ui->label_ISOGG_file},
                                  {ui->lineEdit_PED_file_path, ui->label_PED_file}})
            : report_empty_field({{ui->lineEdit_ISOGG_file_path, ui->label_ISOGG_file},
                                  {ui->lineEdit_PED_file_path, ui->label_PED_file},
                                  {ui->lineEdit_MAP_file_path, ui->label_MAP_file}}))
        return;

    // The outputs are named after the data set unless the user says otherwise.
    QString data_set = QFileInfo(ped).completeBaseName();
    if (vcf && data_set.endsWith(QStringLiteral(".vcf"), Qt::CaseInsensitive))
        data_set.chop(4);  // x.vcf.gz
    const QString rdf = dialogs_->save_file(
        this, tr("Save RDF File"), data_set + QStringLiteral(".rdf"), tr("RDF File (*.rdf)"));
    if (rdf.isEmpty())
        return;
    const bool annotation = ui->checkBox_SNPAnnotation->isChecked();
    const QString annotation_path = ui->lineEdit_SNPAnnotation_file_path->text();

    const QString female = brenn::threshold_text_or_default(
        ui->lineEdit_FemaleThreshold->text(), QString::number(brenn::kDefaultFemaleThreshold));
    const QString missing =
        brenn::threshold_text_or_default(ui->lineEdit_MissingRateThresholdInMaleSample->text(),
                                         QString::number(brenn::kDefaultMissingRate));
    const QString calling = with_females
                                ? brenn::threshold_text_or_default(
                                      ui->lineEdit_CallingRateThresholdInFemaleSample->text(),
                                      QString::number(brenn::kDefaultFemaleCallRate))
                                : QStringLiteral("1");

    brenn::plink job(isogg, ped, map, rdf, apply_path_rule(brenn::output_base_of, rdf),
                     apply_path_rule(brenn::fasta_path_of, rdf), brenn::threshold_value(missing),
                     infer_sex, brenn::threshold_value(female), brenn::threshold_value(calling),
                     annotation, annotation_path, plink_options_.y_only,
                     plink_options_.unique_short_names, plink_options_.sex_file,
                     plink_options_.haplogroup_table);
    const int handle = progress_strip_->begin(tr("PLINK job"), job.control());
    // Reports still queued when the job has ended reach an ended handle and change nothing.
    connect(&job, &brenn::plink::progress_changed, progress_strip_,
            [this, handle](int percent, const QString& text) {
                progress_strip_->set_progress(handle, percent, text);
            });
    run_job(job, ui->plink_pushButton_submit, plink_running_, handle);
    report_failure(job.status());
    if (job.status().succeeded())
        build_network_tab_->set_rdf_path(rdf);
    show_summary(job.status(),
                 brenn::plink_run_summary(job.summary(), job.status(), rdf, job.run_log_path()));
}

// The FDI field takes the diagram just built; with filtering chosen, the STA and RDF fields
// take the statistics file and the RDF file it was built from.
void MainWindow::fill_network_panel(const QString& fdi, const QString& sta, const QString& rdf) {
    ui->lineEdit_FDI_file_path->setText(fdi);
    if (ui->checkBox_fliterRecurrentMutation->isChecked()) {
        ui->lineEdit_STA_file_path->setText(sta);
        ui->lineEdit_RDF_file_path->setText(rdf);
    }
    ui->tabWidget->setCurrentIndex(0);
}

void MainWindow::on_more_options_clicked() {
    dialogs_->plink_options(this, plink_options_);
}

// ---- NETWORK panel -----------------------------------------------------------------------

void MainWindow::on_pushButton_browse_FDI_file_clicked() {
    browse_into(ui->lineEdit_FDI_file_path, tr("Open FDI File"), tr("FDI File (*.fdi)"));
}

void MainWindow::on_pushButton_browse_STA_file_clicked() {
    browse_into(ui->lineEdit_STA_file_path, tr("Open STA File"), tr("STA File (*.sta)"));
}

void MainWindow::on_pushButton_browse_RDF_file_clicked() {
    browse_into(ui->lineEdit_RDF_file_path, tr("Open RDF File"), tr("RDF File (*.rdf)"));
}

// Filtering needs both the STA file and the RDF file the network was built from: checking the
// box asks for them at once, and a refused dialog undoes the check.
void MainWindow::on_checkBox_fliterRecurrentMutation_clicked(bool checked) {
    if (!checked) {
        ui->lineEdit_RDF_file_path->clear();
        ui->lineEdit_RDF_file_path->setEnabled(false);
        ui->pushButton_browse_RDF_file->setEnabled(false);
        ui->lineEdit_STA_file_path->clear();
        ui->lineEdit_STA_file_path->setEnabled(false);
        ui->pushButton_browse_STA_file->setEnabled(false);
        return;
    }

    ui->lineEdit_STA_file_path->setEnabled(true);
    ui->pushButton_browse_STA_file->setEnabled(true);
    ui->pushButton_browse_STA_file->click();
    if (ui->lineEdit_STA_file_path->text().isEmpty()) {
        dialogs_->warn(nullptr, tr("Notice"),
                       tr("Chooseing a STA file is necessary for this function."));
        ui->checkBox_fliterRecurrentMutation->setChecked(false);
        ui->lineEdit_STA_file_path->setEnabled(false);
        ui->pushButton_browse_STA_file->setEnabled(false);
        return;
    }

    ui->lineEdit_RDF_file_path->setEnabled(true);
    ui->pushButton_browse_RDF_file->setEnabled(true);
    ui->pushButton_browse_RDF_file->click();
    if (!ui->lineEdit_RDF_file_path->text().isEmpty())
        return;

    dialogs_->warn(nullptr, tr("Notice"),
                   tr("Chooseing a RDF file is necessary for this function as well."));
    ui->checkBox_fliterRecurrentMutation->setChecked(false);
    ui->lineEdit_STA_file_path->clear();
    ui->lineEdit_STA_file_path->setEnabled(false);
    ui->pushButton_browse_STA_file->setEnabled(false);
    ui->lineEdit_RDF_file_path->setEnabled(false);
    ui->pushButton_browse_RDF_file->setEnabled(false);
}

void MainWindow::on_network_pushButton_reset_clicked() {
    ui->lineEdit_FDI_file_path->clear();
    ui->checkBox_fliterRecurrentMutation->setChecked(false);
    ui->lineEdit_RDF_file_path->clear();
    ui->lineEdit_RDF_file_path->setEnabled(false);
    ui->pushButton_browse_RDF_file->setEnabled(false);
    ui->lineEdit_STA_file_path->clear();
    ui->lineEdit_STA_file_path->setEnabled(false);
    ui->pushButton_browse_STA_file->setEnabled(false);
}

void MainWindow::on_network_pushButton_submit_clicked() {
    const bool filter = ui->checkBox_fliterRecurrentMutation->isChecked();
    const QString fdi = ui->lineEdit_FDI_file_path->text();
    const QString isogg = ui->lineEdit_ISOGG_file_path->text();
    const QString sta = ui->lineEdit_STA_file_path->text();
    const QString rdf = ui->lineEdit_RDF_file_path->text();
    const bool annotation = ui->checkBox_SNPAnnotation->isChecked();
    const QString annotation_path = ui->lineEdit_SNPAnnotation_file_path->text();
    if (report_empty_field({{ui->lineEdit_ISOGG_file_path, ui->label_ISOGG_file},
                            {ui->lineEdit_FDI_file_path, ui->label_FDI_file}}))
        return;

    const QString folder = dialogs_->folder(this, tr("Save Output"));
    if (folder.isEmpty())
        return;

    const bool filter_mode = filter && !sta.isEmpty();
    const NetworkOutputs outputs = network_outputs(folder, filter_mode);
    brenn::network job(fdi, isogg, outputs.report, outputs.link, outputs.annotation, filter, filter,
                       sta, rdf, annotation, annotation_path);
    const QStringList guarded = outputs.guarded(filter_mode);
    const bool any_exists = std::any_of(guarded.begin(), guarded.end(),
                                        [](const QString& path) { return QFile::exists(path); });
    if (any_exists) {
        QStringList deleted;
        for (const QString& path : outputs.replaced(filter_mode))
            if (QFile::exists(path))
                deleted << path;
        const QString detail =
            deleted.isEmpty()
                ? tr("Yes deletes no file: the files of this run are not there yet.")
                : tr("Yes deletes these files before the run:\n%1").arg(deleted.join('\n'));
        if (!dialogs_->ask_yes_no(this, tr("Notice"),
                                  tr("Files already exist. Replace them or not."), detail))
            return;
        // Replacing must not delete a file the run is about to read, such as an earlier
        // run's new RDF chosen as this run's input: the job would refuse it, too late.
        std::vector<std::string> doomed;
        for (const QString& path : outputs.replaced(filter_mode))
            doomed.push_back(brenn::to_local_path(path));
        if (const brenn::JobStatus clash =
                brenn::check_outputs_spare_inputs(brenn::network_job_inputs(job.params()), doomed);
            !clash.succeeded()) {
            report_failure(clash);
            return;
        }
        // A file that cannot be removed stays; the job then overwrites or reports it.
        for (const QString& path : outputs.replaced(filter_mode))
            if (QFile::exists(path))
                QFile::remove(path);
    }

    const int handle = progress_strip_->begin(tr("NETWORK job"), job.control());
    connect(&job, &brenn::network::progress_changed, progress_strip_,
            [this, handle](int percent, const QString& step) {
                progress_strip_->set_progress(handle, percent, step);
            });
    run_job(job, ui->network_pushButton_submit, network_running_, handle);
    report_failure(job.status());
    show_summary(job.status(),
                 brenn::network_run_summary(job.summary(), job.status(), folder,
                                            brenn::from_local_path(job.params().run_log_path)));
    // The reminder only makes sense once there is a new RDF file to rebuild the network from.
    const std::vector<std::string>& written = job.summary().files_written;
    const std::string new_rdf = brenn::to_local_path(outputs.new_rdf);
    if (job.status().succeeded() && filter_mode && !closing_ &&
        std::find(written.begin(), written.end(), new_rdf) != written.end())
        dialogs_->warn(this, tr("Notice"), tr("Please reconstruct network with NEW RDF file!"),
                       tr("The new RDF file is %1").arg(outputs.new_rdf));
}

// ---- running jobs ------------------------------------------------------------------------

void MainWindow::run_job(QThread& job, QPushButton* submit, bool& running, int progress) {
    submit->setEnabled(false);
    running = true;
    brenn::run_and_wait(job);
    running = false;
    progress_strip_->end(progress);
    submit->setEnabled(!ui->lineEdit_ISOGG_file_path->text().isEmpty());
}

bool MainWindow::report_empty_field(
    std::initializer_list<std::pair<const QLineEdit*, const QLabel*>> required) {
    for (const auto& [field, label] : required) {
        if (!field->text().isEmpty())
            continue;
        QString name = label->text();
        name.remove(QRegularExpression(QStringLiteral(":\\s*$")));
        dialogs_->warn(this, tr("Notice"), tr("Please choose the %1 first.").arg(name),
                       tr("The field \"%1\" is empty, so the job cannot start. Choose the file "
                          "with the Browse button beside it.")
                           .arg(label->text()));
        return true;
    }
    return false;
}

void MainWindow::show_summary(const brenn::JobStatus& status, const brenn::RunSummary& summary) {
    if (closing_ || !(status.succeeded() || is_cancelled(status)))
        return;
    dialogs_->show_summary(this, summary);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (progress_strip_->busy() &&
        !dialogs_->ask_yes_no(this, tr("Notice"), tr("A job is still running. Cancel it?"),
                              tr("Yes cancels the job and closes the window; the job leaves "
                                 "the files a failure at that point would leave. No keeps "
                                 "the window open and the job running."))) {
        event->ignore();
        return;
    }
    closing_ = true;
    progress_strip_->cancel_all();
    event->accept();
}

void MainWindow::report_failure(const brenn::JobStatus& status) {
    // A window the user has closed has nothing more to say.
    if (status.succeeded() || is_cancelled(status) || closing_)
        return;
    const QString message = status.kind == brenn::JobStatus::Kind::RunLogMissing
                                ? tr("Brenn.log doesn't exist. Please utilize plink module first.")
                                : brenn::from_local_path(status.message());
    dialogs_->warn(this, tr("Notice"), message);
}
