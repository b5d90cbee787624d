#pragma once

// `brenn haplogroups`: the men's haplogroup calls alone, from the same genotype inputs as
// `brenn plink`, written to one file.

#include <string>

#include "command.h"
#include "jobs/plink_params.h"

namespace brenn::cli {

// The calls file is the request's rdf_output_path: the command line puts it where
// `brenn plink` has its RDF file.
Parsed<PlinkParams> parse_haplogroups(const Arguments& args);

// Runs the calls; prints the summary and the file written, or the failure.
int run_haplogroups(const PlinkParams& params, const Arguments& args);

std::string haplogroups_help();

}  // namespace brenn::cli
