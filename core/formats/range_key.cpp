#include "formats/range_key.h"

#include "common/fields.h"

namespace brenn {

namespace {

// Finds the leftmost match of the separator "\s*(:|-|\.\.)\s*" at or after `from`. Returns
// false when there is none; otherwise [begin, end) is the match.
bool find_separator(std::string_view s, std::size_t from, std::size_t& begin, std::size_t& end) {
    for (std::size_t i = from; i < s.size(); ++i) {
        std::size_t width = 0;
        if (s[i] == ':' || s[i] == '-')
            width = 1;
        else if (s[i] == '.' && i + 1 < s.size() && s[i + 1] == '.')
            width = 2;
        if (width == 0)
            continue;
        // The leftmost match starts where the white space run before the separator starts;
        // it cannot reach back into the previous match.
        begin = i;
        while (begin > from && is_space(s[begin - 1]))
            --begin;
        end = i + width;
        while (end < s.size() && is_space(s[end]))
            ++end;
        return true;
    }
    return false;
}

}  // namespace

KeyField read_key_field(std::string_view field) {
    KeyField key;
    std::size_t begin = 0, end = 0;
    if (!find_separator(field, 0, begin, end))
        return key;

    std::string_view bounds[2];
    int found = 0;
    std::size_t piece_start = 0;
    for (;;) {
        const bool more = find_separator(field, piece_start, begin, end);
        const std::size_t piece_end = more ? begin : field.size();
        if (piece_end > piece_start)
            bounds[found++] = field.substr(piece_start, piece_end - piece_start);
        if (found == 2 || !more)
            break;
        piece_start = end;
    }
    if (found < 2) {
        key.kind = KeyField::Kind::Skipped;
        return key;
    }
    key.kind = KeyField::Kind::Range;
    key.first = parse_integer_or_zero(bounds[0]);
    key.last = parse_integer_or_zero(bounds[1]);
    return key;
}

bool plain_decimal_value(std::string_view text, std::int64_t& value) {
    if (text.empty() || text.size() > 19)
        return false;
    if (text.size() > 1 && text[0] == '0')
        return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    value = static_cast<std::int64_t>(v);
    return true;
}

}  // namespace brenn
