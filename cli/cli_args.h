#pragma once

#include <string>
#include <vector>

#include "network/network_params.h"
#include "plink/plink_params.h"

namespace brenn::cli {

// A parsed command line, or the reason it is not one.
struct ParsedCommand {
    enum class Kind { Plink, Haplogroups, Network, Help, Version, UsageError };
    Kind kind = Kind::UsageError;
    std::string help_topic;  // "", "plink", "haplogroups" or "network" for Help
    std::string error;       // one line naming the option, for UsageError
    PlinkParams plink;       // also `brenn haplogroups`: rdf_output_path is the calls file
    NetworkParams network;
    std::string out_dir;  // network: the output folder as given
};

ParsedCommand parse_command_line(const std::vector<std::string>& args);

// A threshold as the command line accepts it: an unsigned decimal number ("0.05", ".5",
// "1e-05") from 0 to 1. Signs, nan, inf, hex and anything else are rejected.
bool parse_threshold(const std::string& text, double& value);

std::string general_help();
std::string plink_help();
std::string haplogroups_help();
std::string network_help();

}  // namespace brenn::cli
