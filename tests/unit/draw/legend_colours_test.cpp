// Colours of the legend: CIEDE2000 against the published test pairs, and the palette's rule
// (every two legend colours, and each against the grey and black of the picture, at least
// kLeastLegendDifference apart) on legends of many sizes, with and without supergroups, and
// with the user's own colours. Also the user's colour table file.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "draw/colour_difference.h"
#include "draw/legend_palette.h"
#include "draw/palette.h"
#include "formats/colour_table.h"

using namespace brenn;
using namespace brenn::draw;

namespace {

struct SharmaPair {
    Lab x, y;
    double difference;
};

// Sharma, Wu & Dalal (2005), table 1: the 34 pairs that test the hue-angle branches.
const SharmaPair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, MatchesThePublishedTestPairsBothWays) {
    for (const SharmaPair& p : kSharmaPairs) {
        SCOPED_TRACE(p.difference);
        EXPECT_NEAR(ciede2000(p.x, p.y), p.difference, 5e-5);
        EXPECT_NEAR(ciede2000(p.y, p.x), p.difference, 5e-5);
    }
}

TEST(Ciede2000, SrgbRoundTripsThroughLab) {
    for (const char* hex : {"#000000", "#FFFFFF", "#E69F00", "#0072B2", "#BBBBBB"}) {
        const Rgb rgb = *parse_hex_colour(hex);
        const auto back = rgb_of(lab_of(rgb));
        ASSERT_TRUE(back) << hex;
        EXPECT_NEAR(back->r, rgb.r, 1e-6);
        EXPECT_NEAR(back->g, rgb.g, 1e-6);
        EXPECT_NEAR(back->b, rgb.b, 1e-6);
    }
    EXPECT_NEAR(lab_of(*parse_hex_colour("#FFFFFF")).l, 100, 1e-3);
    EXPECT_FALSE(rgb_of({50, 120, 0}));  // outside sRGB
    EXPECT_FALSE(parse_hex_colour("#12345"));
    EXPECT_FALSE(parse_hex_colour("#12345G"));
}

double least_difference(const std::vector<std::string>& colours) {
    std::vector<std::string> all = colours;
    all.emplace_back(kUngroupedColour);
    all.emplace_back(kMedianColour);
    double least = 1e9;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            least = std::min(least, ciede2000(lab_of(*parse_hex_colour(all[i])),
                                              lab_of(*parse_hex_colour(all[j]))));
    return least;
}

std::vector<LegendEntry> one_level(std::size_t n) {
    std::vector<LegendEntry> entries;
    for (std::size_t g = 0; g < n; ++g)
        entries.push_back({"G" + std::to_string(g), ""});
    return entries;
}

// The 1000 Genomes populations under their continents, as the panel has them.
std::vector<LegendEntry> thousand_genomes() {
    const std::vector<std::pair<const char*, std::vector<const char*>>> continents = {
        {"AFR", {"ACB", "ASW", "ESN", "GWD", "LWK", "MSL", "YRI"}},
        {"AMR", {"CLM", "MXL", "PEL", "PUR"}},
        {"EAS", {"CDX", "CHB", "CHS", "JPT", "KHV"}},
        {"EUR", {"CEU", "FIN", "GBR", "IBS", "TSI"}},
        {"SAS", {"BEB", "GIH", "ITU", "PJL", "STU"}}};
    std::vector<LegendEntry> entries;
    for (const auto& [continent, populations] : continents)
        for (const char* p : populations)
            entries.push_back({p, continent});
    return entries;
}

TEST(LegendPalette, EveryTwoColoursStandApart) {
    for (std::size_t n : {1, 2, 7, 12, 26, 30, 40}) {
        SCOPED_TRACE(n);
        const std::vector<std::string> colours = legend_colours(one_level(n), {});
        ASSERT_EQ(colours.size(), n);
        EXPECT_GE(least_difference(colours), kLeastLegendDifference);
    }
    const std::vector<std::string> mega = legend_colours(thousand_genomes(), {});
    EXPECT_GE(least_difference(mega), kLeastLegendDifference);
}

TEST(LegendPalette, AFewGroupsKeepTheFixedColoursInOrder) {
    const std::vector<std::string> colours = legend_colours(one_level(3), {});
    EXPECT_EQ(colours, (std::vector<std::string>{"#E69F00", "#56B4E9", "#009E73"}));
}

TEST(LegendPalette, SupergroupsTakeBandsOfHue) {
    // Each continent's populations sit nearer in hue to one another than to another
    // continent's: the mean hue of each family differs from the next one's.
    const std::vector<LegendEntry> entries = thousand_genomes();
    const std::vector<std::string> colours = legend_colours(entries, {});
    std::map<std::string, std::vector<double>> hues;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const Lab lab = lab_of(*parse_hex_colour(colours[e]));
        double h = std::atan2(lab.b, lab.a) * 180 / 3.14159265358979;
        hues[entries[e].family].push_back(h < 0 ? h + 360 : h);
    }
    const double band = 360.0 / 5;
    std::size_t f = 0;
    for (const auto& [family, hs] : hues) {
        for (double h : hs) {
            double off = std::fmod(h - (40 + band * f) + 540, 360) - 180;
            // The band in CIELAB hue; sRGB's gamut edge pulls a shade a little outside.
            EXPECT_LE(std::abs(off), band / 2 + 5) << family << " " << h;
        }
        ++f;
    }
}

TEST(LegendPalette, TheUsersColoursWinAndTheRestAvoidThem) {
    const std::vector<std::string> colours =
        legend_colours(one_level(3), {{"G1", "#E69F00"}});  // the first fixed colour
    EXPECT_EQ(colours[1], "#E69F00");
    EXPECT_NE(colours[0], "#E69F00");
    EXPECT_GE(least_difference(colours), kLeastLegendDifference);
}

struct TableCase {
    const char* text;
    std::size_t error_line;  // 0: reads
    std::size_t groups;
};

TEST(ColourTable, ReadsGroupColourLinesAndNamesTheBadLine) {
    const TableCase cases[] = {
        {"YRI #aa0011\r\n# a comment\n\nCEU #00FF00\n", 0, 2},
        {"YRI #AA0011\nYRI #aa0011\n", 0, 1},  // the same colour twice
        {"YRI #AA0011\nCEU\n", 2, 0},
        {"YRI red\n", 1, 0},
        {"YRI #AA0011\nYRI #000000\n", 2, 0},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.text);
        ColourTable table;
        const JobStatus status = parse_colour_table(c.text, "colours.txt", table);
        if (c.error_line == 0) {
            ASSERT_TRUE(status.succeeded()) << status.message();
            EXPECT_EQ(table.size(), c.groups);
            EXPECT_EQ(table["YRI"], "#AA0011");
            ColourTable back;
            ASSERT_TRUE(parse_colour_table(colour_table_text(table), "x", back).succeeded());
            EXPECT_EQ(back, table);
        } else {
            EXPECT_EQ(status.kind, JobStatus::Kind::Malformed);
            EXPECT_EQ(status.file, "colours.txt");
            EXPECT_EQ(status.line, c.error_line);
        }
    }
}

}  // namespace
