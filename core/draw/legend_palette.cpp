#include "draw/legend_palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "draw/colour_difference.h"
#include "draw/palette.h"

namespace brenn::draw {

namespace {

// The shades a family may take: not so dark that a slice reads as a median vector's black,
// not so light or grey that it fades into the background or the ungrouped grey.
constexpr double kDarkest = 28, kLightest = 88;
constexpr double kLeastChroma = 18;

struct Candidate {
    Lab lab;
    std::string hex;
};

std::string hex_of(const Rgb& c) {
    char buffer[8];
    const auto byte = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

Candidate candidate_of(const Rgb& rgb) {
    const std::string hex = hex_of(rgb);
    return {lab_of(*parse_hex_colour(hex)), hex};
}

// The sRGB colours within a band of hues (centre +- half width, degrees), on a grid in
// lightness, chroma and hue; a full circle for width 360.
std::vector<Candidate> band_candidates(double centre, double width) {
    std::vector<Candidate> out;
    for (double l = kDarkest; l <= kLightest; l += 4)
        for (double c = kLeastChroma; c <= 110; c += 8)
            for (double h = centre - width / 2; h < centre + width / 2; h += 4) {
                const double r = h * std::numbers::pi / 180;
                if (auto rgb = rgb_of({l, c * std::cos(r), c * std::sin(r)}))
                    out.push_back(candidate_of(*rgb));
            }
    return out;
}

// Candidates with each one's distance to the nearest colour taken, brought up to date as
// colours are taken (one CIEDE2000 term per candidate and colour taken).
struct CandidateSet {
    std::vector<Candidate> candidates;
    std::vector<double> nearest;
    std::size_t seen = 0;  // colours taken that `nearest` accounts for
};

class Picker {
  public:
    Picker() {
        for (std::string_view fixed : {kUngroupedColour, kMedianColour})
            take(std::string(fixed));
    }

    void take(const std::string& hex) {
        if (auto rgb = parse_hex_colour(hex))
            taken_.push_back(lab_of(*rgb));
    }

    double nearest(const Lab& c) const {
        double least = std::numeric_limits<double>::max();
        for (const Lab& t : taken_)
            least = std::min(least, ciede2000(c, t));
        return least;
    }

    // The candidate farthest from every colour taken (the first of equals); taken.
    std::string farthest(CandidateSet& set) {
        set.nearest.resize(set.candidates.size(), std::numeric_limits<double>::max());
        std::size_t best = 0;
        for (std::size_t k = 0; k < set.candidates.size(); ++k) {
            for (std::size_t t = set.seen; t < taken_.size(); ++t)
                set.nearest[k] =
                    std::min(set.nearest[k], ciede2000(set.candidates[k].lab, taken_[t]));
            if (set.nearest[k] > set.nearest[best])
                best = k;
        }
        set.seen = taken_.size();
        taken_.push_back(set.candidates[best].lab);
        return set.candidates[best].hex;
    }

  private:
    std::vector<Lab> taken_;
};

// One level: the fixed list first, then the farthest grid colours.
void one_level(const std::vector<std::size_t>& open, std::vector<std::string>& colours,
               Picker& picker) {
    std::size_t next_fixed = 0;
    CandidateSet grid;
    for (std::size_t e : open) {
        for (; next_fixed < kGroupColours.size(); ++next_fixed) {
            const Candidate c = candidate_of(*parse_hex_colour(kGroupColours[next_fixed]));
            if (picker.nearest(c.lab) >= kLeastLegendDifference) {
                colours[e] = std::string(kGroupColours[next_fixed++]);
                picker.take(colours[e]);
                break;
            }
        }
        if (!colours[e].empty())
            continue;
        if (grid.candidates.empty())
            grid.candidates = band_candidates(180, 360);
        colours[e] = picker.farthest(grid);
    }
}

// Supergroups: a band of hues per family, groups picked round-robin over the families.
void families(const std::vector<LegendEntry>& entries, const std::vector<std::size_t>& open,
              std::vector<std::string>& colours, Picker& picker) {
    std::vector<std::string> names;
    for (const LegendEntry& e : entries)
        if (std::find(names.begin(), names.end(), e.family) == names.end())
            names.push_back(e.family);
    const double band = 360.0 / static_cast<double>(names.size());
    std::vector<CandidateSet> candidates(names.size());
    std::vector<std::vector<std::size_t>> members(names.size());
    for (std::size_t e : open) {
        const auto f = static_cast<std::size_t>(
            std::find(names.begin(), names.end(), entries[e].family) - names.begin());
        members[f].push_back(e);
    }
    for (std::size_t f = 0; f < names.size(); ++f)
        // Bands start at orange-red (hue 40) and keep a margin to their neighbours.
        candidates[f].candidates = band_candidates(40 + band * static_cast<double>(f), band * 0.8);
    for (std::size_t round = 0;; ++round) {
        bool any = false;
        for (std::size_t f = 0; f < names.size(); ++f) {
            if (round >= members[f].size() || candidates[f].candidates.empty())
                continue;
            colours[members[f][round]] = picker.farthest(candidates[f]);
            any = true;
        }
        if (!any)
            break;
    }
}

}  // namespace

std::vector<std::string> legend_colours(const std::vector<LegendEntry>& entries,
                                        const std::map<std::string, std::string>& user_colours) {
    std::vector<std::string> colours(entries.size());
    Picker picker;
    std::vector<std::size_t> open;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (auto it = user_colours.find(entries[e].name); it != user_colours.end()) {
            colours[e] = it->second;
            picker.take(it->second);
        } else {
            open.push_back(e);
        }
    }
    const bool has_families = std::any_of(entries.begin(), entries.end(),
                                          [](const LegendEntry& e) { return !e.family.empty(); });
    if (has_families)
        families(entries, open, colours, picker);
    else
        one_level(open, colours, picker);
    return colours;
}

std::map<std::string, std::string> colours_by_name(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<LegendEntry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names)
        entries.push_back({name, {}});
    const std::vector<std::string> colours = legend_colours(entries, {});
    std::map<std::string, std::string> colour_of;
    for (std::size_t k = 0; k < names.size(); ++k)
        colour_of[names[k]] = colours[k];
    return colour_of;
}

}  // namespace brenn::draw
