#include "common/fields.h"

#include <charconv>

namespace brenn {

void split_whitespace(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        while (p < end && is_space(*p)) ++p;
        if (p == end) break;
        const char* start = p;
        while (p < end && !is_space(*p)) ++p;
        out.emplace_back(start, static_cast<std::size_t>(p - start));
    }
}

void split_char(std::string_view line, char sep, bool drop_empty,
                std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t stop = line.find(sep, start);
        std::string_view piece =
            line.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
        if (!drop_empty || !piece.empty()) out.push_back(piece);
        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
}

std::int64_t parse_integer_or_zero(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    text = text.substr(b, e - b);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
    if (negative) {
        if (value > std::uint64_t{1} << 63) return 0;
        return static_cast<std::int64_t>(0 - value);
    }
    if (value > static_cast<std::uint64_t>(INT64_MAX)) return 0;
    return static_cast<std::int64_t>(value);
}

std::string_view trim_blanks(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

}  // namespace brenn
