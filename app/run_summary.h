#pragma once

#include <QString>
#include <QStringList>

namespace brenn {

struct JobStatus;
namespace mjn {
struct BuildNetworkParams;
struct BuildNetworkSummary;
struct CladeNetworksSummary;
}  // namespace mjn
struct NetworkSummary;
struct PlinkSummary;

// The account the window gives after every run, with the content of the command line's
// summary: the counts, every file written with its full path, where the run log is, and the
// warnings in the window's own wording. Built from the engine's summary once the job has ended;
// the dialog that shows it only lays it out.
struct RunSummary {
    QString title;          // window title of the summary, e.g. "PLINK Run Finished"
    QString outcome;        // one sentence: finished, or cancelled and what is left
    QStringList counts;     // the command line's count lines, word for word
    QStringList files;      // files written, full paths, in the order they were completed
    QString run_log;        // "Run log: PATH" (written by PLINK, read by NETWORK)
    QStringList warnings;   // one sentence each, naming the cause and the fix
    QString output_folder;  // what "Open output folder" shows
};

// The summary of a PLINK run that finished or was cancelled. `run_log` and `rdf_path` are
// the paths the job was given.
RunSummary plink_run_summary(const PlinkSummary& summary, const JobStatus& status,
                             const QString& rdf_path, const QString& run_log);

// The summary of a network build that finished or was cancelled; the counts only when it
// finished (a stopped build has no network to count).
// A build with clades: each clade's network, the clade table, every file.
RunSummary build_network_run_summary(const mjn::BuildNetworkParams& params,
                                     const mjn::CladeNetworksSummary& summary,
                                     const JobStatus& status);
RunSummary build_network_run_summary(const mjn::BuildNetworkParams& params,
                                     const mjn::BuildNetworkSummary& summary,
                                     const JobStatus& status);

// The summary of a NETWORK run that finished or was cancelled.
RunSummary network_run_summary(const NetworkSummary& summary, const JobStatus& status,
                               const QString& output_folder, const QString& run_log);

}  // namespace brenn
