// The contact sheet: one panel per network, drawn at one node scale with one list of group
// colours and one legend for the whole sheet; the panels' own taxa left out of the hover index.

#include "draw/contact_sheet.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "draw/layout.h"
#include "draw/picture_index.h"
#include "mjn/network.h"

using namespace brenn;
using namespace brenn::draw;

namespace {

// A network of two haplotypes one mutation apart, their men named by `men`.
mjn::Network pair_of(const std::string& name, std::vector<std::string> first,
                     std::vector<std::string> second) {
    mjn::Network n;
    n.name = name;
    n.characters = {{"c1", 0, 10}};
    n.taxa = {{"H_1", false, first.size(), first, "A"}, {"H_2", false, second.size(), second, "G"}};
    n.links = {{0, 1, {0}}};
    return n;
}

// data-frequency -> r and fill of every panel circle, per panel, in sheet order.
std::vector<std::map<std::string, std::pair<std::string, std::string>>> circles(
    const std::string& svg) {
    std::vector<std::map<std::string, std::pair<std::string, std::string>>> panels;
    const std::regex circle(R"re(<circle class="panel-taxon"[^>]* r="([^"]*)" fill="([^"]*)")re"
                            R"re([^>]* data-frequency="([^"]*)")re");
    std::size_t at = 0;
    while ((at = svg.find("<g class=\"panel\"", at)) != std::string::npos) {
        const std::size_t end = svg.find("<g class=\"panel\"", at + 1);
        const std::string part = svg.substr(at, end == std::string::npos ? end : end - at);
        auto& found = panels.emplace_back();
        for (std::sregex_iterator it(part.begin(), part.end(), circle), stop; it != stop; ++it)
            found[(*it)[3]] = {(*it)[1], (*it)[2]};
        at += 1;
    }
    return panels;
}

}  // namespace

TEST(ContactSheet, OneScaleOneColourListOneLegend) {
    // Group "E" only in the second panel: it must not take "R"'s colour there.
    const mjn::Network r = pair_of("R", {"r1", "r2", "r3"}, {"r4"});
    const mjn::Network e = pair_of("E", {"e1", "e2", "e3"}, {"r5", "r6"});
    Layout lr, le;
    ASSERT_TRUE(lay_out_network(r, lr).succeeded());
    ASSERT_TRUE(lay_out_network(e, le).succeeded());
    SampleGroups groups;
    groups.heading = "Haplogroups";
    groups.ungrouped_label = "unassigned";
    groups.group_of = {{"r1", "R"}, {"r2", "R"}, {"r3", "R"}, {"r4", "R"}, {"r5", "R"},
                       {"r6", "R"}, {"e1", "E"}, {"e2", "E"}, {"e3", "E"}};
    const SvgPicture sheet =
        draw_contact_sheet({{&r, &lr, {}}, {&e, &le, {}}}, &groups, "y: 2 clades, 10 men");

    const auto panels = circles(sheet.svg);
    ASSERT_EQ(panels.size(), 2u);
    // Three men are one circle size in both panels; R's colour is R's in both.
    EXPECT_EQ(panels[0].at("3").first, panels[1].at("3").first);
    EXPECT_EQ(panels[0].at("3").second, panels[1].at("2").second);
    EXPECT_NE(panels[1].at("3").second, panels[1].at("2").second);
    // One legend, over the whole sheet, in name order; no panel brings its own.
    EXPECT_NE(sheet.svg.find(">E 3</text>"), std::string::npos);
    EXPECT_NE(sheet.svg.find(">R 6</text>"), std::string::npos);
    EXPECT_LT(sheet.svg.find(">E 3</text>"), sheet.svg.find(">R 6</text>"));
    EXPECT_EQ(sheet.svg.find("class=\"legend\""), std::string::npos);
    EXPECT_EQ(sheet.svg.find("class=\"sheet-legend\""), sheet.svg.rfind("class=\"sheet-legend\""));
    // The hover index does not read the panels' circles where they do not stand.
    EXPECT_TRUE(index_picture(sheet.svg).taxa.empty());
}
