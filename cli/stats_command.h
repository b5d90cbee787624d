#pragma once

// `brenn stats`: the population tables of an RDF file and a groups file (haplogroup
// frequencies with the calls, diversity, AMOVA, pairwise Phi_ST and its scaling), as TSV
// files, one workbook, figures and a methods record in an output folder.

#include <string>

#include "command.h"
#include "jobs/stats_job.h"

namespace brenn::cli {

Parsed<StatsParams> parse_stats(const Arguments& args);

// Runs the job; prints the summary and the files, or the failure.
int run_stats(const StatsParams& params, const Arguments& args);

std::string stats_help();

}  // namespace brenn::cli
