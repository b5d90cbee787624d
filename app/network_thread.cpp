#include "network_thread.h"

#include <QDir>

#include "job_progress_strip.h"
#include "jobs/network_job.h"
#include "local_path.h"

namespace brenn {

network::network(const NetworkForm& form)
    : QThread(nullptr), form_(form), control_([this](const JobProgress& p) {
          emit progress_changed(strip_percent(p), strip_step_text(p));
      }) {}

// A job is only destroyed after it has finished (the window waits for it).
network::~network() = default;

NetworkParams network::params() const {
    NetworkParams params;
    const NetworkOutputs outputs = network_outputs(form_);
    params.fdi_file_path = to_local_path(form_.fdi);
    params.isogg_file_path = to_local_path(form_.isogg);
    params.report_file_path = to_local_path(outputs.report);
    params.link_file_path = to_local_path(outputs.link);
    params.annotation_file_path = to_local_path(outputs.annotation);
    params.filter_recurrent_mutation = form_.filter;
    params.generate_new_rdf = form_.filter;
    params.sta_file_path = to_local_path(form_.sta);
    params.rdf_file_path = to_local_path(form_.rdf);
    params.snp_annotation_enabled = form_.annotation_enabled;
    params.snp_annotation_file_path = to_local_path(form_.annotation);
    params.run_log_path = to_local_path(
        form_.run_log.isEmpty() ? QDir::currentPath() + "/" + kDefaultRunLogName : form_.run_log);
    for (const QString& log : form_.known_run_logs)
        params.known_run_logs.push_back(to_local_path(log));
    params.origin = {Shell::Window, "Brenn window, NETWORK panel"};
    return params;
}

void network::run() {
    status_ = run_network_job(params(), &summary_, &control_);
}

}  // namespace brenn
