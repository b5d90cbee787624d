#include "run_summary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/job_status.h"
#include "common/job_warning.h"
#include "jobs/build_network_summary.h"
#include "jobs/clade_networks_summary.h"
#include "jobs/network_job.h"
#include "jobs/plink_job.h"
#include "jobs/plink_methods.h"
#include "local_path.h"

namespace brenn {

namespace {

QString tr_window(const char* text) {
    return QCoreApplication::translate("MainWindow", text);
}

QString full_path(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QStringList full_paths(const std::vector<std::string>& paths) {
    QStringList out;
    for (const std::string& p : paths)
        out << full_path(from_local_path(p));
    return out;
}

// "finished", or what a stop left behind in the engine's words; a failure is told by its own
// notice, not here.
QString outcome_of(const char* job, const JobStatus& status) {
    if (status.succeeded())
        return tr_window("The %1 job finished.").arg(QLatin1String(job));
    return tr_window("The %1 job was cancelled: %2.")
        .arg(QLatin1String(job), from_local_path(status.reason));
}

// A finished run with warnings says so at the top: its files may be of no use.
void count_warnings_in_outcome(RunSummary& out, const JobStatus& status, const char* job) {
    if (status.succeeded() && !out.warnings.isEmpty())
        out.outcome = out.warnings.size() == 1
                          ? tr_window("The %1 job finished with 1 warning.").arg(QLatin1String(job))
                          : tr_window("The %1 job finished with %2 warnings.")
                                .arg(QLatin1String(job), QString::number(out.warnings.size()));
}

QStringList lines_of(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << from_local_path(line);
    return out;
}

QStringList warnings_of(const JobWarnings& warnings) {
    QStringList out;
    for (const JobWarning& warning : warnings)
        out << from_local_path(warning_text(warning, Shell::Window));
    return out;
}

QString title_of(const char* job, const JobStatus& status) {
    return status.succeeded() ? tr_window("%1 Run Finished").arg(QLatin1String(job))
                              : tr_window("%1 Run Cancelled").arg(QLatin1String(job));
}

}  // namespace

RunSummary plink_run_summary(const PlinkSummary& s, const JobStatus& status,
                             const QString& rdf_path, const QString& run_log) {
    RunSummary out;
    out.title = title_of("PLINK", status);
    out.outcome = outcome_of("PLINK", status);
    // Word for word the command line's lines, so that a run in either can be told by the other.
    out.counts = lines_of(plink_summary_lines(s));
    for (const std::string& warning : s.haplogroups.warnings)
        out.warnings << from_local_path(warning);
    out.warnings << warnings_of(s.warnings);
    out.files = full_paths(s.files_written);
    out.run_log = tr_window("Run log: %1").arg(full_path(run_log));
    out.output_folder = QFileInfo(rdf_path).absolutePath();
    count_warnings_in_outcome(out, status, "PLINK");
    return out;
}

RunSummary build_network_run_summary(const mjn::BuildNetworkParams& params,
                                     const mjn::BuildNetworkSummary& s, const JobStatus& status) {
    RunSummary out;
    out.title = title_of("Build Network", status);
    out.outcome = outcome_of("Build Network", status);
    if (status.succeeded())
        out.counts = lines_of(mjn::build_network_summary_lines(params, s));
    out.files = full_paths(s.files_written);
    out.output_folder = full_path(from_local_path(params.out_dir));
    return out;
}

RunSummary build_network_run_summary(const mjn::BuildNetworkParams& params,
                                     const mjn::CladeNetworksSummary& s, const JobStatus& status) {
    RunSummary out;
    out.title = title_of("Build Network", status);
    out.outcome = outcome_of("Build Network", status);
    if (status.succeeded())
        out.counts = lines_of(mjn::clade_networks_summary_lines(params, s));
    out.files = full_paths(s.files_written);
    out.output_folder = full_path(from_local_path(params.out_dir));
    return out;
}

RunSummary network_run_summary(const NetworkSummary& s, const JobStatus& status,
                               const QString& output_folder, const QString& run_log) {
    RunSummary out;
    out.title = title_of("NETWORK", status);
    out.outcome = outcome_of("NETWORK", status);
    out.counts = lines_of(network_summary_lines(s));
    out.warnings = warnings_of(s.warnings);
    out.files = full_paths(s.files_written);
    out.run_log = tr_window("Run log read: %1").arg(full_path(run_log));
    out.output_folder = QFileInfo(output_folder).absoluteFilePath();
    count_warnings_in_outcome(out, status, "NETWORK");
    return out;
}

}  // namespace brenn
