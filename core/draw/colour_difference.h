#pragma once

// How far apart two colours look: CIELAB coordinates of an sRGB colour (IEC 61966-2-1 with the
// D65 white) and the CIEDE2000 colour difference between two of them, written from the
// formulas as Sharma, Wu & Dalal (2005) set them out, with their notes on the hue angles: a
// hue of a colour without chroma is 0, the mean hue of a pair is taken the short way round the
// circle. A difference of about 1 is the least a trained eye sees side by side; the palette
// of the legend keeps its colours much farther apart (legend_palette.h).

#include <optional>
#include <string_view>

namespace brenn::draw {

struct Lab {
    double l = 0, a = 0, b = 0;
};

struct Rgb {
    double r = 0, g = 0, b = 0;  // sRGB, 0..1
};

// "#RRGGBB" (either case) as sRGB; none for any other text.
std::optional<Rgb> parse_hex_colour(std::string_view text);
Lab lab_of(const Rgb& colour);
// The inverse: none when the colour lies outside the sRGB gamut.
std::optional<Rgb> rgb_of(const Lab& colour);

double ciede2000(const Lab& x, const Lab& y);

}  // namespace brenn::draw
