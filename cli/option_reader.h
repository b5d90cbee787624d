#pragma once

// The options of one command line, read once and then asked for by name, and the number
// forms the options accept. Every command reads its options through here, so that "--name
// value" and "--name=value", repeats (the last wins), --help and the wording of every usage
// error ("brenn COMMAND: --name ...", one line) are the same for all of them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brenn::cli {

// Options of one command: those that take a value, and plain flags.
struct OptionSet {
    std::vector<std::string> with_value;
    std::vector<std::string> flags;

    bool takes_value(const std::string& option) const;
    bool is_flag(const std::string& option) const;
    void add(const OptionSet& more);
};

class OptionReader {
  public:
    explicit OptionReader(std::string command) : command_(std::move(command)) {}

    // Reads args[from...]; false with error() set on an unknown option or a missing value.
    // --help or -h stops the reading with wants_help() set.
    bool read(const std::vector<std::string>& args, std::size_t from, const OptionSet& set);

    bool wants_help() const { return wants_help_; }
    bool has(const std::string& option) const { return values_.count(option) > 0; }
    // The option's value; "" when it is absent (and for a flag).
    const std::string& value(const std::string& option) const;

    // Each of these leaves `out` as it is when the option is absent, and is false with
    // error() set when the option is required but absent or its value is not of the form.
    bool require(const std::string& option, std::string& out);
    bool threshold(const std::string& option, double& out);
    bool whole_number(const std::string& option, std::int64_t& out);

    // Sets error() to "brenn COMMAND: MESSAGE"; false, for `return reader.fail(...)`.
    bool fail(const std::string& message);
    const std::string& error() const { return error_; }
    const std::string& command() const { return command_; }

  private:
    std::string command_;
    std::map<std::string, std::string> values_;  // flags map to ""
    bool wants_help_ = false;
    std::string error_;
};

// A threshold as the command line accepts it: an unsigned decimal number ("0.05", ".5",
// "1e-05") from 0 to 1. Signs, nan, inf, hex and anything else are rejected.
bool parse_threshold(const std::string& text, double& value);

// A whole number from 0 up, in decimal digits only.
bool parse_whole_number(const std::string& text, std::int64_t& value);

// A default as help texts show it: the shortest decimal that reads back as the same number
// ("0.05", "0.9", "1").
std::string number_text(double value);

}  // namespace brenn::cli
