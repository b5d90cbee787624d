#include "network/network_job.h"

namespace brenn {

JobStatus run_network_job(const NetworkParams& params, NetworkSummary*) {
    return JobStatus::failure(params.run_log_path, "the NETWORK job is not built yet");
}

}  // namespace brenn
