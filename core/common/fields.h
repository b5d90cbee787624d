#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brenn {

// White space as the readers understand it: ASCII blank, tab, LF, VT, FF, CR. Bytes of 0x80
// and above are never separators.
inline bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits at runs of white space, dropping empty pieces. The views point into the line;
// `out` is cleared first and reused by the caller so that no allocation happens per line.
void split_whitespace(std::string_view line, std::vector<std::string_view>& out);

// Splits at every `sep`; keeps empty pieces unless `drop_empty`.
void split_char(std::string_view line, char sep, bool drop_empty,
                std::vector<std::string_view>& out);

// The last eight bytes of a name (all of it when shorter): the short name under which the
// network program knows a SNP.
inline std::string_view short_name(std::string_view name) {
    return name.size() <= 8 ? name : name.substr(name.size() - 8);
}

// Integer text as the readers take it: optional surrounding spaces, an optional sign, then
// decimal digits. Anything else, and a number that does not fit in 64 bits, reads as 0.
std::int64_t parse_integer_or_zero(std::string_view text);

// Removes leading and trailing ASCII spaces and tabs.
std::string_view trim_blanks(std::string_view text);

}  // namespace brenn
