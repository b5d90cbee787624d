#pragma once

// `brenn haplogroups`: the men's haplogroup calls alone, from the same inputs as
// `brenn plink`; and the summary lines both commands print about the calls.

#include "jobs/haplogroup_job.h"
#include "jobs/plink_params.h"

namespace brenn::cli {

// Runs the calls; returns the exit status (0, or 1 with the failure on stderr).
int run_haplogroups(const PlinkParams& params);

// "Haplogroups: 1233 men called against FILE; R 328, E 322, ..." and the warnings.
void print_haplogroup_summary(const HaplogroupSummary& summary);

}  // namespace brenn::cli
