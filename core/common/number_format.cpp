#include "common/number_format.h"

#include <charconv>

namespace brenn {

std::string format_threshold(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace brenn
