#pragma once

// The methods record of a network build, `<stem>_methods.txt` beside the network files, as
// the PLINK and NETWORK jobs write theirs: how the run was asked for, the version, start and
// end, the settings it ran with (the missing-data thresholds and epsilon that decide the
// network), the summary with the wall time of every step, and the files. Cost: a few lines of
// text per run.

#include <chrono>

#include "common/job_status.h"
#include "jobs/build_network_job.h"

namespace brenn::mjn {

// Writes the record of a run that succeeded into `file` (the record's staged name) and adds
// the record's own path to the files written.
JobStatus write_build_network_methods(const BuildNetworkParams& params,
                                      BuildNetworkSummary& summary,
                                      std::chrono::system_clock::time_point started,
                                      const std::string& file);

}  // namespace brenn::mjn
