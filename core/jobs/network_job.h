#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "common/job_warning.h"
#include "jobs/network_params.h"

namespace brenn {

// What a NETWORK run found, for the shells' summaries and the methods record.
struct NetworkSummary {
    bool filter_mode = false;
    std::string run_log_path;  // the run log read, as the job got its path
    std::size_t run_log_snps = 0;
    std::size_t recurrent_mutations = 0;     // filter mode
    std::size_t links = 0;                   // annotation mode: link rows written
    std::size_t classified_snps = 0;         // annotation mode, after pruning
    std::size_t unclassified_snps = 0;       // annotation mode, after pruning
    std::vector<std::string> files_written;  // as the job got their paths, in order
    JobWarnings warnings;
};

// "Run log: 6 SNPs", then the counts of the mode: the lines every shell shows.
std::vector<std::string> network_summary_lines(const NetworkSummary& summary);

// The files a run in the mode filter_recurrent_mutation selects reads (empty paths included).
std::vector<std::string> network_job_inputs(const NetworkParams& params);

// The whole NETWORK job in the mode filter_recurrent_mutation selects. A missing run log gives
// the status kind RunLogMissing with the notice text; other stops give the kind of their fault.
// With a `control`, progress is reported step by step and a cancel request is honoured between
// steps (status Cancelled, leaving what a failure there would leave). After a run that
// succeeded, the methods record goes beside the report.
JobStatus run_network_job(const NetworkParams& params, NetworkSummary* summary = nullptr,
                          const JobControl* control = nullptr);

}  // namespace brenn
