#include "picture_style_options.h"

#include <charconv>

namespace brenn::cli {

namespace {

// A positive decimal number, or false.
bool positive_number(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && value > 0 && value < 1e9;
}

}  // namespace

OptionSet picture_style_option_set() {
    return {{"--colours", "--width-mm", "--title", "--break-links", "--scale-men-per-mm2"}, {}};
}

bool read_picture_style(OptionReader& options, draw::PictureOptions& picture) {
    draw::PictureStyle& style = picture.style;
    picture.colours_file = options.value("--colours");
    style.title = options.value("--title");
    if (options.has("--width-mm")) {
        if (!positive_number(options.value("--width-mm"), style.width_mm) || style.width_mm < 40)
            return options.fail("--width-mm: expected a width of 40 mm or more, got '" +
                                options.value("--width-mm") + "'");
    }
    if (options.has("--scale-men-per-mm2") &&
        !positive_number(options.value("--scale-men-per-mm2"), style.men_per_mm2))
        return options.fail("--scale-men-per-mm2: expected a positive number, got '" +
                            options.value("--scale-men-per-mm2") + "'");
    std::int64_t break_above = static_cast<std::int64_t>(style.break_above);
    if (!options.whole_number("--break-links", break_above))
        return false;
    style.break_above = static_cast<std::size_t>(break_above);
    return true;
}

std::string picture_style_help() {
    const draw::PictureStyle defaults;
    return "  --colours FILE                 GROUP #RRGGBB lines: the user's colours of the\n"
           "                                 groups (the window writes them); others keep the\n"
           "                                 palette's\n"
           "  --width-mm N                   printed width of the picture (default " +
           std::to_string(static_cast<int>(defaults.width_mm)) +
           "); texts are\n"
           "                                 at least 6 pt at that width\n"
           "  --title TEXT                   a title line over the picture (default: none)\n"
           "  --break-links N                draw links of more than N mutations broken, as\n"
           "                                 long as N (default " +
           std::to_string(defaults.break_above) +
           "; 0: never)\n"
           "  --scale-men-per-mm2 X          circle area: X men per mm2 at print, the same in\n"
           "                                 every picture drawn with it\n";
}

}  // namespace brenn::cli
