#pragma once

// `brenn network`: reads a network program's diagram (FDI) or statistics file (STA) back
// against the ISOGG index and writes the report, and the link workbook or a filtered
// RDF/FASTA, into an existing folder, as the window's NETWORK job does.

#include <string>

#include "command.h"
#include "jobs/network_params.h"

namespace brenn::cli {

struct NetworkRequest {
    NetworkParams job;
    std::string out_dir;  // as given; it must exist when the job runs
};

Parsed<NetworkRequest> parse_network(const Arguments& args);

// Runs the job; prints the summary and the files written, or the failure.
int run_network(const NetworkRequest& request, const Arguments& args);

std::string network_help();

}  // namespace brenn::cli
