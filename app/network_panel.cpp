#include "network_panel.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "common/output_guard.h"
#include "common/output_names.h"
#include "dialogs.h"
#include "job_progress_strip.h"
#include "jobs/network_job.h"
#include "local_path.h"
#include "network_thread.h"
#include "panel_frame.h"
#include "run_summary.h"
#include "ui_mainwindow.h"
#include "window_settings.h"

namespace brenn {

NetworkPanel::NetworkPanel(Ui::MainWindow& ui, PanelFrame& frame) : ui_(ui), frame_(frame) {
    QWidget* box = ui_.Network_Module;
    QObject::connect(ui_.pushButton_browse_FDI_file, &QPushButton::clicked, box,
                     [this] { on_pushButton_browse_FDI_file_clicked(); });
    QObject::connect(ui_.pushButton_browse_STA_file, &QPushButton::clicked, box,
                     [this] { on_pushButton_browse_STA_file_clicked(); });
    QObject::connect(ui_.pushButton_browse_RDF_file, &QPushButton::clicked, box,
                     [this] { on_pushButton_browse_RDF_file_clicked(); });
    QObject::connect(ui_.pushButton_browse_RunLog_file, &QPushButton::clicked, box,
                     [this] { on_pushButton_browse_RunLog_file_clicked(); });
    for (QLineEdit* field :
         {ui_.lineEdit_FDI_file_path, ui_.lineEdit_STA_file_path, ui_.lineEdit_RDF_file_path})
        QObject::connect(field, &QLineEdit::textChanged, box, [this] { suggest_run_log(); });
    QObject::connect(ui_.checkBox_fliterRecurrentMutation, &QCheckBox::toggled, box,
                     [this] { suggest_run_log(); });
    ui_.lineEdit_RunLog_file_path->setToolTip(
        tr("The run log the PLINK job wrote with the RDF file the network was built from "
           "(Brenn.log beside that RDF file): it maps the network's short names back to SNPs."));
    suggest_run_log();
    QObject::connect(
        ui_.checkBox_fliterRecurrentMutation, &QCheckBox::clicked, box,
        [this](bool checked) { on_checkBox_fliterRecurrentMutation_clicked(checked); });
    QObject::connect(ui_.network_pushButton_reset, &QPushButton::clicked, box,
                     [this] { on_network_pushButton_reset_clicked(); });
    QObject::connect(ui_.network_pushButton_submit, &QPushButton::clicked, box,
                     [this] { on_network_pushButton_submit_clicked(); });
}

void NetworkPanel::isogg_changed(bool have_isogg) {
    ui_.network_pushButton_submit->setEnabled(have_isogg && !running_);
}

// The STA and RDF rows take their files even while filtering is off, so that checking the
// box later needs no file dialog.
void NetworkPanel::fill(const QString& fdi, const QString& sta, const QString& rdf) {
    ui_.lineEdit_FDI_file_path->setText(fdi);
    ui_.lineEdit_STA_file_path->setText(sta);
    ui_.lineEdit_RDF_file_path->setText(rdf);
    run_log_chosen_ = false;
    suggest_run_log();
}

void NetworkPanel::run_logs_changed() {
    suggest_run_log();
}

void NetworkPanel::suggest_run_log() {
    if (run_log_chosen_)
        return;
    const bool filter = ui_.checkBox_fliterRecurrentMutation->isChecked();
    QString log;
    if (filter)
        log = RunLogMemory::run_log_of_rdf(ui_.lineEdit_RDF_file_path->text());
    if (log.isEmpty() && filter)
        log = RunLogMemory::run_log_of_network_file(ui_.lineEdit_STA_file_path->text());
    if (log.isEmpty())
        log = RunLogMemory::run_log_of_network_file(ui_.lineEdit_FDI_file_path->text());
    if (log.isEmpty())
        log = RunLogMemory::last_run_log();
    if (log.isEmpty() && QFile::exists(kDefaultRunLogName))
        log = QDir::current().absoluteFilePath(kDefaultRunLogName);
    ui_.lineEdit_RunLog_file_path->setText(QDir::toNativeSeparators(log));
}

void NetworkPanel::on_pushButton_browse_FDI_file_clicked() {
    frame_.browse_into(ui_.lineEdit_FDI_file_path, tr("Open FDI File"), tr("FDI File (*.fdi)"));
}

void NetworkPanel::on_pushButton_browse_STA_file_clicked() {
    frame_.browse_into(ui_.lineEdit_STA_file_path, tr("Open STA File"), tr("STA File (*.sta)"));
}

void NetworkPanel::on_pushButton_browse_RDF_file_clicked() {
    frame_.browse_into(ui_.lineEdit_RDF_file_path, tr("Open RDF File"), tr("RDF File (*.rdf)"));
}

void NetworkPanel::on_pushButton_browse_RunLog_file_clicked() {
    if (frame_.browse_into(ui_.lineEdit_RunLog_file_path, tr("Open Run Log"),
                           tr("Run log (*.log);;All files (*)")))
        run_log_chosen_ = true;
}

// Filtering needs both the STA file and the RDF file the network was built from: checking the
// box asks for them at once, and a refused dialog undoes the check.
void NetworkPanel::on_checkBox_fliterRecurrentMutation_clicked(bool checked) {
    if (!checked) {
        clear_filter_rows();
        return;
    }

    ui_.lineEdit_STA_file_path->setEnabled(true);
    ui_.pushButton_browse_STA_file->setEnabled(true);
    ui_.lineEdit_RDF_file_path->setEnabled(true);
    ui_.pushButton_browse_RDF_file->setEnabled(true);
    // Rows that "Fill NETWORK panel" filled need no file dialog.
    if (!ui_.lineEdit_STA_file_path->text().isEmpty() &&
        !ui_.lineEdit_RDF_file_path->text().isEmpty())
        return;
    ui_.pushButton_browse_STA_file->click();
    if (ui_.lineEdit_STA_file_path->text().isEmpty()) {
        frame_.dialogs().warn(nullptr, tr("Notice"),
                              tr("Chooseing a STA file is necessary for this function."));
        ui_.checkBox_fliterRecurrentMutation->setChecked(false);
        clear_filter_rows();
        return;
    }

    ui_.pushButton_browse_RDF_file->click();
    if (!ui_.lineEdit_RDF_file_path->text().isEmpty())
        return;

    frame_.dialogs().warn(nullptr, tr("Notice"),
                          tr("Chooseing a RDF file is necessary for this function as well."));
    ui_.checkBox_fliterRecurrentMutation->setChecked(false);
    ui_.lineEdit_STA_file_path->clear();
    ui_.lineEdit_STA_file_path->setEnabled(false);
    ui_.pushButton_browse_STA_file->setEnabled(false);
    ui_.lineEdit_RDF_file_path->setEnabled(false);
    ui_.pushButton_browse_RDF_file->setEnabled(false);
}

// Filter mode off: its STA and RDF rows empty and disabled.
void NetworkPanel::clear_filter_rows() {
    ui_.lineEdit_RDF_file_path->clear();
    ui_.lineEdit_RDF_file_path->setEnabled(false);
    ui_.pushButton_browse_RDF_file->setEnabled(false);
    ui_.lineEdit_STA_file_path->clear();
    ui_.lineEdit_STA_file_path->setEnabled(false);
    ui_.pushButton_browse_STA_file->setEnabled(false);
}

void NetworkPanel::on_network_pushButton_reset_clicked() {
    ui_.lineEdit_FDI_file_path->clear();
    ui_.checkBox_fliterRecurrentMutation->setChecked(false);
    clear_filter_rows();
    run_log_chosen_ = false;
    suggest_run_log();
}

NetworkForm NetworkPanel::read_form(const QString& folder) const {
    NetworkForm form;
    form.fdi = ui_.lineEdit_FDI_file_path->text();
    form.isogg = ui_.lineEdit_ISOGG_file_path->text();
    form.sta = ui_.lineEdit_STA_file_path->text();
    form.rdf = ui_.lineEdit_RDF_file_path->text();
    form.filter = ui_.checkBox_fliterRecurrentMutation->isChecked();
    form.annotation_enabled = ui_.checkBox_SNPAnnotation->isChecked();
    form.annotation = ui_.lineEdit_SNPAnnotation_file_path->text();
    form.output_folder = folder;
    form.run_log = ui_.lineEdit_RunLog_file_path->text();
    form.known_run_logs = RunLogMemory::known_run_logs();
    return form;
}

bool NetworkPanel::replace_old_outputs(const NetworkParams& params, bool filter_mode,
                                       const NetworkOutputs& outputs) {
    const QStringList guarded = outputs.guarded(filter_mode);
    const bool any_exists = std::any_of(guarded.begin(), guarded.end(),
                                        [](const QString& path) { return QFile::exists(path); });
    if (!any_exists)
        return true;
    QStringList deleted;
    for (const QString& path : outputs.replaced(filter_mode))
        if (QFile::exists(path))
            deleted << path;
    const QString detail =
        deleted.isEmpty()
            ? tr("Yes deletes no file: the files of this run are not there yet.")
            : tr("Yes deletes these files before the run:\n%1").arg(deleted.join('\n'));
    if (!frame_.dialogs().ask_yes_no(frame_.window(), tr("Notice"),
                                     tr("Files already exist. Replace them or not."), detail))
        return false;
    // Replacing must not delete a file the run is about to read, such as an earlier run's new
    // RDF chosen as this run's input: the job would refuse it, too late.
    std::vector<std::string> doomed;
    for (const QString& path : outputs.replaced(filter_mode))
        doomed.push_back(to_local_path(path));
    if (const JobStatus clash = check_outputs_spare_inputs(network_job_inputs(params), doomed);
        !clash.succeeded()) {
        frame_.report_failure(clash);
        return false;
    }
    // A file that cannot be removed stays; the job then overwrites or reports it.
    for (const QString& path : outputs.replaced(filter_mode))
        if (QFile::exists(path))
            QFile::remove(path);
    return true;
}

void NetworkPanel::on_network_pushButton_submit_clicked() {
    if (frame_.report_empty_field({{ui_.lineEdit_ISOGG_file_path, ui_.label_ISOGG_file},
                                   {ui_.lineEdit_FDI_file_path, ui_.label_FDI_file}}))
        return;

    const QString folder = frame_.dialogs().folder(frame_.window(), tr("Save Output"));
    if (folder.isEmpty())
        return;

    const NetworkForm form = read_form(folder);
    const NetworkOutputs outputs = network_outputs(form);
    network job(form);
    if (!replace_old_outputs(job.params(), form.filter_mode(), outputs))
        return;

    JobProgressStrip* progress_strip = &frame_.strip();
    const int handle = progress_strip->begin(tr("NETWORK job"), job.control());
    QObject::connect(&job, &network::progress_changed, progress_strip,
                     [progress_strip, handle](int percent, const QString& step) {
                         progress_strip->set_progress(handle, percent, step);
                     });
    frame_.run_job(job, ui_.network_pushButton_submit, running_, handle);
    frame_.report_failure(job.status());
    frame_.show_summary(job.status(),
                        network_run_summary(job.summary(), job.status(), folder,
                                            from_local_path(job.params().run_log_path)));
    // The reminder only makes sense once there is a new RDF file to rebuild the network from.
    const std::vector<std::string>& written = job.summary().files_written;
    const std::string new_rdf = to_local_path(outputs.new_rdf);
    const bool wrote_new_rdf = job.status().succeeded() && form.filter_mode() &&
                               std::find(written.begin(), written.end(), new_rdf) != written.end();
    if (wrote_new_rdf) {
        // The new RDF file keeps the short names of the old one: the same run log maps them.
        RunLogMemory::remember_rdf(outputs.new_rdf, from_local_path(job.params().run_log_path));
        if (new_rdf_written)
            new_rdf_written(outputs.new_rdf);
    }
    if (wrote_new_rdf && !frame_.closing())
        frame_.dialogs().warn(frame_.window(), tr("Notice"),
                              tr("Please reconstruct network with NEW RDF file!"),
                              tr("The new RDF file is %1").arg(outputs.new_rdf));
}

}  // namespace brenn
