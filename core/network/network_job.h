#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/job_status.h"
#include "network/network_params.h"

namespace brenn {

// What a NETWORK run found, for the command line's summary.
struct NetworkSummary {
    std::size_t run_log_snps = 0;
    std::size_t recurrent_mutations = 0;  // filter mode
    std::size_t links = 0;                // annotation mode: link rows written
    std::size_t classified_snps = 0;      // annotation mode, after pruning
    std::size_t unclassified_snps = 0;    // annotation mode, after pruning
    std::vector<std::string> files_written;
};

// The files a run in the mode FilterRecurrentMutation selects reads (empty paths included).
std::vector<std::string> network_job_inputs(const NetworkParams& params);

// The whole NETWORK job in the mode FilterRecurrentMutation selects. A missing run log gives
// the status kind RunLogMissing with the notice text; other stops give Failed.
JobStatus run_network_job(const NetworkParams& params, NetworkSummary* summary = nullptr);

}  // namespace brenn
