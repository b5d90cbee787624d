#pragma once

// What the PLINK job says about a run once it has ended: the summary lines both shells show
// word for word, and the methods record `<base>_methods.txt` beside the outputs (the command
// or window settings, the version, start and end time, the settings the job ran with, the
// summary, the files and the warnings). Cost: a few lines of text per run.

#include <chrono>
#include <string>
#include <vector>

#include "common/job_status.h"
#include "common/staged_outputs.h"
#include "jobs/plink_job.h"
#include "jobs/plink_params.h"

namespace brenn {

// "Samples: …", "SNPs: N in all; …", what opening the genotypes found (symbolic records
// skipped, sex-file IDs that name no sample) and, with a haplogroup table, its lines.
std::vector<std::string> plink_summary_lines(const PlinkSummary& summary);

// Writes the methods record of a run that succeeded (to its staged name in `outputs`) and adds
// it to the files written.
JobStatus write_plink_methods(const PlinkParams& params, PlinkSummary& summary,
                              const StagedOutputs& outputs,
                              std::chrono::system_clock::time_point started);

}  // namespace brenn
