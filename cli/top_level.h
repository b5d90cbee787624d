#pragma once

// The first argument of `brenn`, read against the command table before any command reads
// its options: a command, the help (general, or a command's through `brenn help NAME`), the
// version, or a usage error; and the general help, which lists the table.

#include <span>
#include <string>

#include "command.h"

namespace brenn::cli {

struct TopLevelRequest {
    enum class Kind { Command, Help, Version, UsageError };
    Kind kind = Kind::UsageError;
    const Command* command = nullptr;  // to run; for Help, whose help (none: the general help)
    std::string error;                 // one line, for UsageError
};

TopLevelRequest read_top_level(const Arguments& args, std::span<const Command> commands);

std::string general_help(std::span<const Command> commands);

}  // namespace brenn::cli
