#include "option_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brenn::cli {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool OptionSet::takes_value(const std::string& option) const {
    return contains(with_value, option);
}

bool OptionSet::is_flag(const std::string& option) const {
    return contains(flags, option);
}

void OptionSet::add(const OptionSet& more) {
    with_value.insert(with_value.end(), more.with_value.begin(), more.with_value.end());
    flags.insert(flags.end(), more.flags.begin(), more.flags.end());
}

bool OptionReader::read(const std::vector<std::string>& args, std::size_t from,
                        const OptionSet& set) {
    for (std::size_t i = from; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            wants_help_ = true;
            return true;
        }
        std::string value;
        bool has_inline = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            has_inline = true;
        }
        if (set.is_flag(arg)) {
            if (has_inline)
                return fail(arg + " takes no value");
            values_[arg] = "";
            continue;
        }
        if (!set.takes_value(arg))
            return fail("unknown option '" + args[i] + "'");
        if (!has_inline) {
            if (i + 1 >= args.size())
                return fail(arg + " needs a value");
            value = args[++i];
        }
        if (value.empty())
            return fail(arg + " needs a non-empty value");
        values_[arg] = value;
    }
    return true;
}

const std::string& OptionReader::value(const std::string& option) const {
    static const std::string absent;
    auto it = values_.find(option);
    return it == values_.end() ? absent : it->second;
}

bool OptionReader::require(const std::string& option, std::string& out) {
    if (!has(option))
        return fail(option + " is required");
    out = value(option);
    return true;
}

bool OptionReader::threshold(const std::string& option, double& out) {
    if (has(option) && !parse_threshold(value(option), out))
        return fail(option + ": expected a number from 0 to 1, got '" + value(option) + "'");
    return true;
}

bool OptionReader::whole_number(const std::string& option, std::int64_t& out) {
    if (has(option) && !parse_whole_number(value(option), out))
        return fail(option + ": expected a whole number from 0 up, got '" + value(option) + "'");
    return true;
}

bool OptionReader::fail(const std::string& message) {
    error_ = "brenn " + command_ + ": " + message;
    return false;
}

bool parse_threshold(const std::string& text, double& value) {
    // digits [. digits] | . digits, then an optional exponent
    std::size_t i = 0, n = text.size();
    std::size_t mantissa_digits = 0;
    while (i < n && is_digit(text[i]))
        ++i, ++mantissa_digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i]))
            ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(text[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0)
            return false;
    }
    if (i != n)
        return false;
    double parsed = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + n, parsed);
    if (ptr != text.data() + n)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Underflow to a tiny number is still a number from 0 to 1; overflow is not.
        bool tiny = text.find_first_of("eE") != std::string::npos &&
                    text.find('-', text.find_first_of("eE")) != std::string::npos;
        if (!tiny)
            return false;
        parsed = 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed) || parsed < 0.0 || parsed > 1.0)
        return false;
    value = parsed;
    return true;
}

bool parse_whole_number(const std::string& text, std::int64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string number_text(double value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, ec == std::errc() ? end : text);
}

}  // namespace brenn::cli
