#pragma once

// One command of the `brenn` tool, as the table in main.cpp lists it: its name, the lines
// `brenn --help` gives it, its own help text, and its main, which parses the arguments and
// runs the job. Each command keeps its parser, its run and its help in a file of its own
// (plink_command.cpp, ...); the table only names them, so that adding a command is one file
// and one table row, and no command is a special case of the dispatch.

#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace brenn::cli {

// The exit statuses of every command.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailure = 1,        // a file could not be read or written, or the input is bad
    kExitUsageError = 2,     // the command line itself is wrong
    kExitInterrupted = 130,  // Ctrl-C stopped the job (128 + SIGINT, as shells count it)
};

// What a command's parser makes of its arguments: what to run, a request for the command's
// help, or the one-line usage error naming the option.
template <class Request>
struct Parsed {
    enum class Kind { Run, Help, UsageError };
    Kind kind = Kind::UsageError;
    Request request;
    std::string error;

    static Parsed help() { return {Kind::Help, {}, {}}; }
    static Parsed usage_error(std::string error) {
        return {Kind::UsageError, {}, std::move(error)};
    }
    static Parsed run(Request request) { return {Kind::Run, std::move(request), {}}; }
};

using Arguments = std::vector<std::string>;  // args[0] is the command's name

struct Command {
    std::string name;
    std::string summary;  // under "Commands:" in `brenn --help`; lines end in '\n' but the last
    std::string (*help)();
    int (*main)(const Arguments& args);  // parses and runs; returns the exit status
    bool help_topic;  // `brenn help NAME` shows the help (otherwise the general help)
};

// The main of a command made of a parser `parse(args) -> Parsed<Request>`, a run
// `run(request, args) -> exit status` (args for the record of how the files were made) and
// a help text: usage errors on stderr, the help on stdout.
template <auto parse, auto run, auto help>
int parse_then_run(const Arguments& args) {
    const auto parsed = parse(args);
    using Kind = typename decltype(parsed)::Kind;
    switch (parsed.kind) {
        case Kind::UsageError:
            std::cerr << parsed.error << "\n";
            return kExitUsageError;
        case Kind::Help:
            std::cout << help();
            return kExitSuccess;
        case Kind::Run:
            break;
    }
    return run(parsed.request, args);
}

template <auto parse, auto run, auto help>
Command command(std::string name, std::string summary, bool help_topic = true) {
    return {std::move(name), std::move(summary), help, parse_then_run<parse, run, help>,
            help_topic};
}

}  // namespace brenn::cli
