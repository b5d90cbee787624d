#pragma once

// `brenn build-network`: builds the median-joining network of an RDF file and writes the
// diagram, statistics, haplotype table, NEXUS and GraphML files into an output folder.

#include <string>
#include <vector>

#include "jobs/build_network_job.h"

namespace brenn::cli {

struct BuildNetworkCommand {
    enum class Kind { Run, Help, UsageError };
    Kind kind = Kind::UsageError;
    std::string error;
    mjn::BuildNetworkParams params;
};

// args[0] is "build-network".
BuildNetworkCommand parse_build_network(const std::vector<std::string>& args);

std::string build_network_help();

}  // namespace brenn::cli
