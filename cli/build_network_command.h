#pragma once

// `brenn build-network`: builds the median-joining network of an RDF file and writes the
// diagram, statistics, haplotype table, NEXUS and GraphML files and the picture into an
// output folder.

#include <string>

#include "command.h"
#include "jobs/build_network_job.h"

namespace brenn::cli {

Parsed<mjn::BuildNetworkParams> parse_build_network(const Arguments& args);

// Runs the build; prints the summary, or the failure and what a stopped build completed.
int run_build_network(const mjn::BuildNetworkParams& params, const Arguments& args);

std::string build_network_help();

}  // namespace brenn::cli
