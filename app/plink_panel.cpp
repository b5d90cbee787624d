#include "plink_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <optional>

#include "common/output_names.h"
#include "dialogs.h"
#include "genotypes/genotype_format.h"
#include "job_progress_strip.h"
#include "jobs/plink_params.h"
#include "local_path.h"
#include "panel_frame.h"
#include "plink_thread.h"
#include "run_summary.h"
#include "thresholds.h"
#include "ui_mainwindow.h"
#include "window_settings.h"

namespace brenn {

namespace {

// Applies one of the engine's path rules (shared with the command line) to a window path.
template <typename Rule>
QString apply_path_rule(Rule rule, const QString& path) {
    return from_local_path(rule(to_local_path(path)));
}

bool is_vcf_path(const QString& path) {
    return genotype_format_of(path.toStdString()) == GenotypeFormat::Vcf;
}

}  // namespace

PlinkPanel::PlinkPanel(Ui::MainWindow& ui, PanelFrame& frame, QPushButton* more_options)
    : ui_(ui), frame_(frame) {
    QWidget* box = ui_.Plink_Module;
    QObject::connect(ui_.pushButton_browse_PED_file, &QPushButton::clicked, box,
                     [this] { on_pushButton_browse_PED_file_clicked(); });
    QObject::connect(ui_.pushButton_browse_MAP_file, &QPushButton::clicked, box,
                     [this] { on_pushButton_browse_MAP_file_clicked(); });
    QObject::connect(ui_.checkBox_DataWithFemaleSamples, &QCheckBox::clicked, box,
                     [this](bool checked) { on_checkBox_DataWithFemaleSamples_clicked(checked); });
    QObject::connect(ui_.checkBox_AnalyzeSamplesWithoutGenderAnnotation, &QCheckBox::clicked, box,
                     [this](bool checked) {
                         on_checkBox_AnalyzeSamplesWithoutGenderAnnotation_clicked(checked);
                     });
    QObject::connect(ui_.lineEdit_MissingRateThresholdInMaleSample, &QLineEdit::editingFinished,
                     box,
                     [this] { on_lineEdit_MissingRateThresholdInMaleSample_editingFinished(); });
    QObject::connect(ui_.lineEdit_CallingRateThresholdInFemaleSample, &QLineEdit::editingFinished,
                     box,
                     [this] { on_lineEdit_CallingRateThresholdInFemaleSample_editingFinished(); });
    QObject::connect(ui_.lineEdit_FemaleThreshold, &QLineEdit::editingFinished, box,
                     [this] { on_lineEdit_FemaleThreshold_editingFinished(); });
    QObject::connect(ui_.plink_pushButton_reset, &QPushButton::clicked, box,
                     [this] { on_plink_pushButton_reset_clicked(); });
    QObject::connect(ui_.plink_pushButton_submit, &QPushButton::clicked, box,
                     [this] { on_plink_pushButton_submit_clicked(); });
    QObject::connect(more_options, &QPushButton::clicked, box,
                     [this] { on_more_options_clicked(); });
    set_threshold_tooltips();
    separator_text_ = ui_.label_optional_parameter_4->text();
}

// Every threshold field says what its number means, in the words of the job's rule.
void PlinkPanel::set_threshold_tooltips() {
    const QString missing =
        tr("A SNP whose calls are missing in more than this share of the men is set aside "
           "(high missing rate report). 0.05: up to 5 of every 100 men may lack a call. "
           "From 0 to 1; empty: 0.05.");
    const QString calling =
        tr("With female samples, a SNP called in more than this share of the women is not on "
           "the male-specific Y (detected-in-females report). 0.5: called in up to half of "
           "the women is kept. From 0 to 1; empty: 0.5.");
    const QString female =
        tr("A sample without sex code whose calls are present at more than this share of the "
           "SNPs is taken as a man, else as a woman. From 0 to 1; empty: 0.9.");
    for (QWidget* w : {static_cast<QWidget*>(ui_.lineEdit_MissingRateThresholdInMaleSample),
                       static_cast<QWidget*>(ui_.label_MissingRateThresholdInMaleSample)})
        w->setToolTip(missing);
    for (QWidget* w : {static_cast<QWidget*>(ui_.lineEdit_CallingRateThresholdInFemaleSample),
                       static_cast<QWidget*>(ui_.label_CallingRateThresholdInFemaleSample)})
        w->setToolTip(calling);
    for (QWidget* w : {static_cast<QWidget*>(ui_.lineEdit_FemaleThreshold),
                       static_cast<QWidget*>(ui_.label_FemaleThreshold)})
        w->setToolTip(female);
}

// The PED and MAP rows name the kind of file they hold: a PED and its MAP, a .bed and its
// .bim, or one VCF/BCF file (whose SNPs need no MAP row).
void PlinkPanel::name_file_kind(const QString& genotypes) {
    const GenotypeFormat format = genotype_format_of(genotypes.toStdString());
    if (genotypes.isEmpty() || format == GenotypeFormat::Ped) {
        ui_.label_PED_file->setText(tr("PED File:"));
        ui_.label_MAP_file->setText(tr("MAP File:"));
    } else if (format == GenotypeFormat::PlinkBinary) {
        ui_.label_PED_file->setText(tr(".bed File:"));
        ui_.label_MAP_file->setText(tr(".bim File:"));
    } else {
        ui_.label_PED_file->setText(tr("VCF File:"));
        ui_.label_MAP_file->setText(tr("MAP File:"));
    }
    const bool vcf = format == GenotypeFormat::Vcf && !genotypes.isEmpty();
    ui_.label_MAP_file->setEnabled(!vcf);
    ui_.lineEdit_MAP_file_path->setEnabled(!vcf);
    ui_.pushButton_browse_MAP_file->setEnabled(!vcf);
}

// The options of "More options…" that are set, named on the form in place of the dashed
// line above the buttons, so that a run never takes an option the user cannot see.
void PlinkPanel::show_options_set() {
    QStringList set;
    if (options_.y_only)
        set << tr("Y-chromosome SNPs only");
    if (options_.unique_short_names)
        set << tr("unique short names");
    if (!options_.sex_file.isEmpty())
        set << tr("sex file %1").arg(QFileInfo(options_.sex_file).fileName());
    if (!options_.haplogroup_table.isEmpty())
        set << tr("haplogroup table %1").arg(QFileInfo(options_.haplogroup_table).fileName());
    QLabel* line = ui_.label_optional_parameter_4;
    if (set.isEmpty()) {
        line->setText(separator_text_);
        line->setToolTip(QString());
        return;
    }
    const QString text = tr("More options: %1").arg(set.join(QStringLiteral(", ")));
    line->setText(line->fontMetrics().elidedText(text, Qt::ElideRight, line->width()));
    line->setToolTip(text);
}

void PlinkPanel::isogg_changed(bool have_isogg) {
    ui_.plink_pushButton_submit->setEnabled(have_isogg && !running_);
}

// The PED row also takes the .bed file of a PLINK binary trio, whose .bim file beside it goes
// into the MAP row and whose .fam file the row's tooltip names, or a VCF/BCF file.
void PlinkPanel::on_pushButton_browse_PED_file_clicked() {
    if (!frame_.browse_into(
            ui_.lineEdit_PED_file_path, tr("Open PED File"),
            tr("PED File (*.ped);;PLINK binary (*.bed);;VCF/BCF (*.vcf *.vcf.gz *.bcf)")))
        return;
    const QString genotypes = ui_.lineEdit_PED_file_path->text();
    ui_.lineEdit_PED_file_path->setToolTip(QString());
    name_file_kind(genotypes);
    // A VCF or BCF file holds its SNPs itself: the MAP row stays empty.
    if (is_vcf_path(genotypes)) {
        ui_.lineEdit_MAP_file_path->clear();
        return;
    }
    const bool binary = genotype_format_of(genotypes.toStdString()) == GenotypeFormat::PlinkBinary;
    const QString map = apply_path_rule(binary ? bim_path_of : map_path_of, genotypes);
    // No MAP beside the new PED: the previous data set's MAP must not stay in the field.
    ui_.lineEdit_MAP_file_path->setText(QFile::exists(map) ? map : QString());
    ui_.lineEdit_PED_file_path->setToolTip(
        binary ? tr("PLINK binary trio: with %1 and %2")
                     .arg(QDir::toNativeSeparators(map),
                          QDir::toNativeSeparators(apply_path_rule(fam_path_of, genotypes)))
               : QString());
}

void PlinkPanel::on_pushButton_browse_MAP_file_clicked() {
    if (!frame_.browse_into(ui_.lineEdit_MAP_file_path, tr("Open MAP File"),
                            tr("MAP File (*.map)")))
        return;
    // The PED beside the MAP goes into an empty PED row only: a PED the user chose stays.
    const QString ped = apply_path_rule(ped_path_of, ui_.lineEdit_MAP_file_path->text());
    if (ui_.lineEdit_PED_file_path->text().isEmpty() && QFile::exists(ped))
        ui_.lineEdit_PED_file_path->setText(ped);
}

void PlinkPanel::on_checkBox_DataWithFemaleSamples_clicked(bool checked) {
    ui_.lineEdit_CallingRateThresholdInFemaleSample->setEnabled(checked);
}

void PlinkPanel::on_checkBox_AnalyzeSamplesWithoutGenderAnnotation_clicked(bool checked) {
    ui_.lineEdit_FemaleThreshold->setEnabled(checked);
    if (!checked)
        ui_.lineEdit_FemaleThreshold->clear();
}

void PlinkPanel::check_threshold(QLineEdit* field, const QLabel* label) {
    const QString text = field->text();
    if (text.isEmpty())
        return;
    const std::optional<double> value = threshold_number(text);
    if (value && is_rate(*value))
        return;
    // Emptied before the box opens: the box takes the focus, which finishes the edit once
    // more, and the second check must find nothing to complain about.
    field->clear();
    frame_.dialogs().warn(
        frame_.window(), tr("Warning"), tr("Input value is a decimal,\nranging from 0 to 1."),
        tr("\"%1\" was not accepted in the field \"%2\"; the field is empty again, so "
           "its default applies.")
            .arg(text, label->text()));
}

void PlinkPanel::on_lineEdit_MissingRateThresholdInMaleSample_editingFinished() {
    check_threshold(ui_.lineEdit_MissingRateThresholdInMaleSample,
                    ui_.label_MissingRateThresholdInMaleSample);
}

void PlinkPanel::on_lineEdit_CallingRateThresholdInFemaleSample_editingFinished() {
    check_threshold(ui_.lineEdit_CallingRateThresholdInFemaleSample,
                    ui_.label_CallingRateThresholdInFemaleSample);
}

void PlinkPanel::on_lineEdit_FemaleThreshold_editingFinished() {
    check_threshold(ui_.lineEdit_FemaleThreshold, ui_.label_FemaleThreshold);
}

void PlinkPanel::on_plink_pushButton_reset_clicked() {
    ui_.lineEdit_PED_file_path->clear();
    ui_.lineEdit_MAP_file_path->clear();
    name_file_kind(QString());
    ui_.lineEdit_FemaleThreshold->clear();
    ui_.lineEdit_CallingRateThresholdInFemaleSample->clear();
    ui_.lineEdit_MissingRateThresholdInMaleSample->clear();
    ui_.lineEdit_FemaleThreshold->setEnabled(false);
    ui_.checkBox_AnalyzeSamplesWithoutGenderAnnotation->setChecked(false);
    ui_.checkBox_DataWithFemaleSamples->setChecked(false);
    ui_.lineEdit_CallingRateThresholdInFemaleSample->setEnabled(false);
}

PlinkForm PlinkPanel::read_form(const QString& rdf) const {
    PlinkForm form;
    form.isogg = ui_.lineEdit_ISOGG_file_path->text();
    form.genotypes = ui_.lineEdit_PED_file_path->text();
    form.map = ui_.lineEdit_MAP_file_path->text();
    form.rdf = rdf;
    form.infer_sex = ui_.checkBox_AnalyzeSamplesWithoutGenderAnnotation->isChecked();
    form.annotation_enabled = ui_.checkBox_SNPAnnotation->isChecked();
    form.annotation = ui_.lineEdit_SNPAnnotation_file_path->text();
    form.options = options_;

    const QString female = threshold_text_or_default(ui_.lineEdit_FemaleThreshold->text(),
                                                     QString::number(kDefaultFemaleThreshold));
    const QString missing =
        threshold_text_or_default(ui_.lineEdit_MissingRateThresholdInMaleSample->text(),
                                  QString::number(kDefaultMissingRate));
    const QString calling =
        ui_.checkBox_DataWithFemaleSamples->isChecked()
            ? threshold_text_or_default(ui_.lineEdit_CallingRateThresholdInFemaleSample->text(),
                                        QString::number(kDefaultFemaleCallRate))
            : QStringLiteral("1");
    form.missing_rate = threshold_value(missing);
    form.female_threshold = threshold_value(female);
    form.female_call_rate = threshold_value(calling);
    return form;
}

void PlinkPanel::on_plink_pushButton_submit_clicked() {
    const QString ped = ui_.lineEdit_PED_file_path->text();
    const bool vcf = is_vcf_path(ped);
    if (vcf ? frame_.report_empty_field({{ui_.lineEdit_ISOGG_file_path, ui_.label_ISOGG_file},
                                         {ui_.lineEdit_PED_file_path, ui_.label_PED_file}})
            : frame_.report_empty_field({{ui_.lineEdit_ISOGG_file_path, ui_.label_ISOGG_file},
                                         {ui_.lineEdit_PED_file_path, ui_.label_PED_file},
                                         {ui_.lineEdit_MAP_file_path, ui_.label_MAP_file}}))
        return;

    // The outputs are named after the data set unless the user says otherwise.
    QString data_set = QFileInfo(ped).completeBaseName();
    if (vcf && data_set.endsWith(QStringLiteral(".vcf"), Qt::CaseInsensitive))
        data_set.chop(4);  // x.vcf.gz
    const QString rdf =
        frame_.dialogs().save_file(frame_.window(), tr("Save RDF File"),
                                   data_set + QStringLiteral(".rdf"), tr("RDF File (*.rdf)"));
    if (rdf.isEmpty())
        return;

    if (!replace_run_log_of_other_rdf(rdf))
        return;

    plink job(read_form(rdf));
    JobProgressStrip* progress_strip = &frame_.strip();
    const int handle = progress_strip->begin(tr("PLINK job"), job.control());
    // Reports still queued when the job has ended reach an ended handle and change nothing.
    QObject::connect(&job, &plink::progress_changed, progress_strip,
                     [progress_strip, handle](int percent, const QString& text) {
                         progress_strip->set_progress(handle, percent, text);
                     });
    frame_.run_job(job, ui_.plink_pushButton_submit, running_, handle);
    frame_.report_failure(job.status());
    if (job.status().succeeded()) {
        RunLogMemory::remember_rdf(rdf, job.run_log_path());
        if (rdf_written)
            rdf_written(rdf);
    }
    frame_.show_summary(job.status(),
                        plink_run_summary(job.summary(), job.status(), rdf, job.run_log_path()));
}

bool PlinkPanel::replace_run_log_of_other_rdf(const QString& rdf) const {
    const QString run_log = run_log_beside(rdf);
    const QString owner = RunLogMemory::rdf_of_run_log(run_log);
    const auto same_file = [](const QString& a, const QString& b) {
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    };
    if (owner.isEmpty() || same_file(owner, rdf) || !QFile::exists(owner) ||
        !QFile::exists(run_log))
        return true;
    return frame_.dialogs().ask_yes_no(
        frame_.window(), tr("Notice"),
        tr("%1 is the run log of %2. Replace it?")
            .arg(QDir::toNativeSeparators(run_log), QDir::toNativeSeparators(owner)),
        tr("The run log maps the short names of the networks built from %1 back to SNPs; once "
           "this run has replaced it, they can no longer be annotated. No keeps it: choose "
           "another folder for this RDF file.")
            .arg(QFileInfo(owner).fileName()));
}

void PlinkPanel::on_more_options_clicked() {
    if (frame_.dialogs().plink_options(frame_.window(), options_))
        show_options_set();
}

}  // namespace brenn
