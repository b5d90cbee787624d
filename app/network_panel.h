#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "network_form.h"

namespace Ui {
class MainWindow;
}

namespace brenn {

class PanelFrame;
struct NetworkParams;

// The NETWORK panel of the first page: the network program's FDI diagram, or with filtering
// chosen its STA statistics and the RDF file the network was built from; the run log of that
// RDF file; Reset and Submit. The run log row fills itself from what the window remembers
// (RunLogMemory): the run log of the RDF the chosen files were built from, else that of the
// last PLINK run, else Brenn.log in the folder the window started in; Browse chooses another,
// which then stays until Reset.
// Submit asks for the output folder, asks before replacing files an earlier run left there,
// copies the shared rows and the panel into a NetworkForm once and runs the NETWORK job on a
// worker thread, its progress and Cancel in the window's progress strip; the frame then gives
// the account of the run.
//
// Like the PLINK panel it drives its group box ("Network_Module") of the window's designed
// form and is no QObject, so that its texts stay in the window's translation context.
class NetworkPanel {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

  public:
    // `ui` and `frame` must outlive the panel.
    NetworkPanel(Ui::MainWindow& ui, PanelFrame& frame);

    // The ISOGG path changed: Submit may start a job when there is one, unless one runs.
    void isogg_changed(bool have_isogg);

    // The FDI field takes the diagram just built; with filtering chosen, the STA and RDF
    // fields take the statistics file and the RDF file it was built from.
    void fill(const QString& fdi, const QString& sta, const QString& rdf);

    // Told the new RDF file of every filter run that wrote one (the Build Network page offers
    // it).
    std::function<void(const QString& rdf)> new_rdf_written;

    // A PLINK run or a network build has taught the window a run log: an empty or filled-in
    // run log row looks again.
    void run_logs_changed();

  private:
    void on_pushButton_browse_FDI_file_clicked();
    void on_pushButton_browse_STA_file_clicked();
    void on_pushButton_browse_RDF_file_clicked();
    void on_pushButton_browse_RunLog_file_clicked();
    // The run log the chosen files belong to, as far as the window knows; unless one was
    // chosen by hand.
    void suggest_run_log();
    void on_checkBox_fliterRecurrentMutation_clicked(bool checked);
    void on_network_pushButton_reset_clicked();
    void clear_filter_rows();
    void on_network_pushButton_submit_clicked();

    // The run as the user filled it in, its outputs going into `folder`.
    NetworkForm read_form(const QString& folder) const;
    // Asks before files of an earlier run are replaced and removes them when the user agrees,
    // unless the run of `params` would read one of them; false when the run must not start.
    bool replace_old_outputs(const NetworkParams& params, bool filter_mode,
                             const NetworkOutputs& outputs);

    Ui::MainWindow& ui_;
    PanelFrame& frame_;
    // While a job runs its submit button stays disabled, whatever the ISOGG path does.
    bool running_ = false;
    bool run_log_chosen_ = false;  // by Browse: no suggestion replaces it
};

}  // namespace brenn
