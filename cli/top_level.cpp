#include "top_level.h"

#include <algorithm>

namespace brenn::cli {

namespace {

// The general help's command list: names in a column this wide, then two blanks and the
// summary; a longer name pushes its first summary line to the right.
constexpr std::size_t kNameColumn = 8;
constexpr std::size_t kGap = 2;
constexpr std::size_t kIndent = 2;

const Command* find_command(std::span<const Command> commands, const std::string& name) {
    auto it = std::find_if(commands.begin(), commands.end(),
                           [&](const Command& c) { return c.name == name; });
    return it == commands.end() ? nullptr : &*it;
}

TopLevelRequest usage_error(std::string error) {
    return {TopLevelRequest::Kind::UsageError, nullptr, std::move(error)};
}

std::string command_row(const Command& c) {
    const std::string summary_indent(kIndent + kNameColumn + kGap, ' ');
    std::string row = std::string(kIndent, ' ') + c.name +
                      std::string(std::max(c.name.size(), kNameColumn) - c.name.size() + kGap, ' ');
    for (char ch : c.summary) {
        row += ch;
        if (ch == '\n')
            row += summary_indent;
    }
    return row + "\n";
}

}  // namespace

TopLevelRequest read_top_level(const Arguments& args, std::span<const Command> commands) {
    if (args.empty())
        return usage_error("brenn: give a command: plink or network (see brenn --help)");
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        TopLevelRequest help{TopLevelRequest::Kind::Help, nullptr, {}};
        if (first == "help" && args.size() > 1)
            if (const Command* c = find_command(commands, args[1]); c != nullptr && c->help_topic)
                help.command = c;
        return help;
    }
    if (first == "--version")
        return {TopLevelRequest::Kind::Version, nullptr, {}};
    if (const Command* c = find_command(commands, first); c != nullptr)
        return {TopLevelRequest::Kind::Command, c, {}};
    return usage_error("brenn: unknown command '" + first + "' (see brenn --help)");
}

std::string general_help(std::span<const Command> commands) {
    std::string text =
        "Usage: brenn COMMAND [OPTIONS]\n"
        "\n"
        "Y-chromosome haplotypes from PLINK genotypes for phylogenetic network programs,\n"
        "and the network read back against the ISOGG Y-SNP index.\n"
        "\n"
        "Commands:\n";
    for (const Command& c : commands)
        text += command_row(c);
    return text + "\n" +
           "Run 'brenn COMMAND --help' for the options of a command.\n"
           "Exit status: " +
           std::to_string(kExitSuccess) + " success, " + std::to_string(kExitFailure) +
           " a file could not be read or written, held bad input or asked for\n"
           "too much (a network past build-network's size bound), " +
           std::to_string(kExitUsageError) + " usage error.\n";
}

}  // namespace brenn::cli
