#pragma once

#include <cstdint>
#include <string_view>

namespace brenn {

// How a key field of the ISOGG table or the annotation file names positions. The range
// separator is a colon, a hyphen or two dots with optional white space around it; where it
// occurs anywhere in the field, the field is a range. A range needs two bounds: splitting at
// every separator must leave at least two non-empty pieces, the first two of which are read as
// integers (text that is no integer reads as 0; further pieces are ignored).
struct KeyField {
    enum class Kind {
        Exact,    // no separator: the field itself is the key
        Range,    // first..last inclusive; empty when first > last
        Skipped,  // a separator but fewer than two bounds ("100-", "-100")
    };
    Kind kind = Kind::Exact;
    std::int64_t first = 0;
    std::int64_t last = 0;
};

KeyField read_key_field(std::string_view field);

// The value of a position written in plain decimal form (digits only, no sign, no blank, no
// leading zero except "0" itself), the only form in which a position can match a range.
bool plain_decimal_value(std::string_view text, std::int64_t& value);

}  // namespace brenn
