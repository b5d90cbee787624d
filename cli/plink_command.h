#pragma once

// `brenn plink`: finds the haplotype Y-SNPs of the men in a genotype data set and writes the
// RDF and FASTA files, the run log and the quality-control reports, as the window's PLINK job
// does with the same defaults.

#include <string>

#include "command.h"
#include "jobs/plink_params.h"

namespace brenn::cli {

Parsed<PlinkParams> parse_plink(const Arguments& args);

// Runs the job; prints the summary and the files written, or the failure.
int run_plink(const PlinkParams& params, const Arguments& args);

std::string plink_help();

}  // namespace brenn::cli
