#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "jobs/network_params.h"
#include "jobs/plink_params.h"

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

// Options of one subcommand: those that take a value, and plain flags.
struct OptionSet {
    std::vector<std::string> with_value;
    std::vector<std::string> flags;
    bool takes_value(const std::string& o) const {
        for (const auto& v : with_value)
            if (v == o)
                return true;
        return false;
    }
    bool is_flag(const std::string& o) const {
        for (const auto& f : flags)
            if (f == o)
                return true;
        return false;
    }
};

// Collects "--name value" and "--name=value" pairs from args[from...] into `values` (flags
// map to ""); the last of a repeated option wins. False with `error` set on an unknown
// option or a missing value; `wants_help` is set by --help or -h.
bool collect_options(const std::vector<std::string>& args, std::size_t from, const OptionSet& set,
                     const std::string& command, std::map<std::string, std::string>& values,
                     std::string& error, bool& wants_help);

ParsedCommand parse_command_line(const std::vector<std::string>& args);

// A threshold as the command line accepts it: an unsigned decimal number ("0.05", ".5",
// "1e-05") from 0 to 1. Signs, nan, inf, hex and anything else are rejected.
bool parse_threshold(const std::string& text, double& value);

std::string general_help();
std::string plink_help();
std::string haplogroups_help();
std::string network_help();

}  // namespace brenn::cli
