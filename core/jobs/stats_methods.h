#pragma once

// What a statistics run records beside its tables: the methods record stats_methods.txt
// (inputs, settings, seed, the formulas and references each table follows, the version, the
// summary and the files), so that a methods section can be written from it.

#include <chrono>

#include "common/job_status.h"
#include "jobs/stats_job.h"

namespace brenn {

// Writes the record of a run that succeeded into `file` (the record's staged name) and adds
// the record's own path to the files written.
JobStatus write_stats_methods(const StatsParams& params, StatsSummary& summary,
                              std::chrono::system_clock::time_point started,
                              const std::string& file);

}  // namespace brenn
