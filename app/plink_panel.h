#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "plink_form.h"
#include "plink_options.h"

namespace Ui {
class MainWindow;
}
class QLabel;
class QLineEdit;
class QPushButton;

namespace brenn {

class PanelFrame;

// The PLINK panel of the first page: the genotype files (a PED and its MAP file, the .bed and
// .bim files of a PLINK binary trio, or one VCF/BCF file), the sample thresholds, "More
// options…", Reset and Submit. Submit asks where the RDF file goes, copies the shared rows,
// the panel and the options into a PlinkForm once and runs the PLINK job on a worker thread,
// its progress and Cancel in the window's progress strip; the frame then gives the account
// of the run.
//
// The panel's widgets are part of the window's designed form (one page, laid out as one in
// Designer), so the panel drives the group box "Plink_Module" of that form rather than being
// a widget of its own, and connects its handlers to the widgets itself. It is no QObject: its
// texts stay in the window's translation context ("MainWindow"), where they always were.
class PlinkPanel {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

  public:
    // `ui` and `frame` must outlive the panel; `more_options` is the "More options…" button
    // the window has added to the group box.
    PlinkPanel(Ui::MainWindow& ui, PanelFrame& frame, QPushButton* more_options);

    // The ISOGG path changed: Submit may start a job when there is one, unless one runs.
    void isogg_changed(bool have_isogg);

    // Told the RDF file of every run that succeeded (the Build Network page takes it).
    std::function<void(const QString& rdf)> rdf_written;

  private:
    void on_pushButton_browse_PED_file_clicked();
    void on_pushButton_browse_MAP_file_clicked();
    void on_checkBox_DataWithFemaleSamples_clicked(bool checked);
    void on_checkBox_AnalyzeSamplesWithoutGenderAnnotation_clicked(bool checked);
    void on_lineEdit_MissingRateThresholdInMaleSample_editingFinished();
    void on_lineEdit_CallingRateThresholdInFemaleSample_editingFinished();
    void on_lineEdit_FemaleThreshold_editingFinished();
    void on_plink_pushButton_reset_clicked();
    void on_plink_pushButton_submit_clicked();
    void on_more_options_clicked();

    void check_threshold(QLineEdit* field, const QLabel* label);
    void set_threshold_tooltips();
    void name_file_kind(const QString& genotypes);
    void show_options_set();
    // The run as the user filled it in, its RDF file going to `rdf`, with the defaults of
    // the empty threshold fields.
    PlinkForm read_form(const QString& rdf) const;
    // The run log beside `rdf` may belong to another RDF file in that folder: asks before it
    // is replaced; false when the run must not start.
    bool replace_run_log_of_other_rdf(const QString& rdf) const;

    Ui::MainWindow& ui_;
    PanelFrame& frame_;
    PlinkOptions options_;
    QString separator_text_;  // the dashed line, shown while no further option is set
    // While a job runs its submit button stays disabled, whatever the ISOGG path does.
    bool running_ = false;
};

}  // namespace brenn
