// Where the texts beside the links go: apart from each other, each beside its own link and
// clear of it, ISOGG labels before counts, and the same placement wherever the network stands.

#include "draw/label_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace brenn;
using namespace brenn::draw;

namespace {

struct Circle {
    double x, y, r;
};

struct LinkSpec {
    std::size_t taxon1, taxon2;
    std::size_t mutations;
    std::string label;  // empty: none
};

// A network as the picture sees it: circles where the layout put them, links between them.
struct Scene {
    mjn::Network network;
    Layout layout;
    std::vector<std::string> labels;

    Scene(const std::vector<Circle>& circles, const std::vector<LinkSpec>& links) {
        for (const Circle& c : circles) {
            network.taxa.push_back({"t" + std::to_string(network.taxa.size()), false, 1, {}, ""});
            layout.centres.push_back({c.x, c.y});
            layout.radii.push_back(c.r);
        }
        for (const LinkSpec& l : links) {
            mjn::Link link{l.taxon1, l.taxon2, {}};
            for (std::size_t k = 0; k < l.mutations; ++k)
                link.characters.push_back(k);
            network.links.push_back(link);
            labels.push_back(l.label);
        }
    }
    std::vector<LinkText> place() const {
        return place_link_texts({&network, &layout, nullptr, &labels, {}});
    }
};

double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

// The text stands beside the visible part of its own link, no farther across than a text
// needs to clear the ticks, and its whole box is on one side of the link's line, beyond the
// ticks: a text never covers its link or the link's ticks, whatever the link's direction.
void expect_beside_own_link(const Scene& scene, const LinkText& t) {
    SCOPED_TRACE(t.text);
    const LinkGeometry g = link_geometry(scene.layout, scene.network.links[t.link]);
    const Point centre{(t.box.left + t.box.right) / 2, (t.box.top + t.box.bottom) / 2};
    EXPECT_LE(std::abs(dot(minus(centre, g.mid), g.along)), g.length / 2 + 1e-9);
    const double across = dot(minus(centre, g.mid), g.normal);
    EXPECT_LE(std::abs(across), kTickHalf + 2 + text_width(t.text, kLinkTextSize) / 2 +
                                    kLinkTextSize / 2 +
                                    (kCountRings - 1) * kFartherStep * kLinkTextSize + 1e-9);
    for (Point corner : {Point{t.box.left, t.box.top}, Point{t.box.right, t.box.top},
                         Point{t.box.left, t.box.bottom}, Point{t.box.right, t.box.bottom}}) {
        const double d = dot(minus(corner, g.mid), g.normal);
        EXPECT_GT(d * (across > 0 ? 1 : -1), kTickHalf) << corner.x << "," << corner.y;
    }
}

struct SceneCase {
    const char* what;
    std::vector<Circle> circles;
    std::vector<LinkSpec> links;
};

// Each scene puts texts where, beside their own links alone, they would cover each other.
const std::vector<SceneCase>& crowded_scenes() {
    static const std::vector<SceneCase> cases = {
        {"two labelled links crossing at their middles",
         {{0, 0, 4.5}, {100, 0, 4.5}, {50, -50, 4.5}, {50, 50, 4.5}},
         {{0, 1, 1, "R-M269"}, {2, 3, 2, "I-M170"}}},
        {"two labelled links side by side, 6 points apart",
         {{0, 0, 4.5}, {100, 0, 4.5}, {0, 6, 4.5}, {100, 6, 4.5}},
         {{0, 1, 1, "R1b1a1b"}, {2, 3, 3, "R1b1a1a"}}},
        {"a label and a count on one link", {{0, 0, 6}, {80, 30, 9}}, {{0, 1, 9, "E-M2"}}},
        {"counts of two crossing links, and a label on a third through the same middle",
         {{0, 0, 4.5}, {100, 0, 4.5}, {50, -40, 4.5}, {50, 40, 4.5}, {20, -30, 3}, {80, 30, 3}},
         {{0, 1, 12, ""}, {2, 3, 130, ""}, {4, 5, 2, "J-M304"}}},
        {"six labelled links around one circle",
         {{0, 0, 12},
          {60, 0, 4.5},
          {30, 52, 4.5},
          {-30, 52, 4.5},
          {-60, 0, 4.5},
          {-30, -52, 4.5},
          {30, -52, 4.5}},
         {{0, 1, 1, "A-L1085"},
          {0, 2, 1, "B-M60"},
          {0, 3, 1, "C-M130"},
          {0, 4, 1, "D-CTS3946"},
          {0, 5, 1, "E-M96"},
          {0, 6, 1, "G-M201"}}},
    };
    return cases;
}

TEST(LabelPlacement, TextsThatWouldOverlapMoveApartAndStayBesideTheirLinks) {
    for (const SceneCase& c : crowded_scenes()) {
        SCOPED_TRACE(c.what);
        const Scene scene(c.circles, c.links);
        const std::vector<LinkText> texts = scene.place();
        // One text per label, then one per link with more mutations than ticks, in link order.
        std::vector<std::string> want;
        for (const LinkSpec& l : c.links)
            if (!l.label.empty())
                want.push_back(l.label);
        for (const LinkSpec& l : c.links)
            if (l.mutations > kMaxTicks)
                want.push_back(std::to_string(l.mutations));
        std::vector<std::string> got;
        got.reserve(texts.size());
        for (const LinkText& t : texts)
            got.push_back(t.text);
        EXPECT_EQ(got, want);

        for (std::size_t i = 0; i < texts.size(); ++i) {
            expect_beside_own_link(scene, texts[i]);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlaps(texts[i].box, texts[j].box))
                    << texts[i].text << " covers " << texts[j].text;
        }
    }
}

// The first text on a link takes the spot straight beside its middle; a label goes to the
// side the link's normal points to, the link's count to the other side.
TEST(LabelPlacement, AloneATextSitsStraightBesideTheMiddleLabelAndCountOnOppositeSides) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
        SCOPED_TRACE(degrees);
        const double a = degrees * std::numbers::pi / 180;
        const Scene scene({{0, 0, 6}, {70 * std::cos(a), 70 * std::sin(a), 4.5}},
                          {{0, 1, 8, "Q-M242"}});
        const std::vector<LinkText> texts = scene.place();
        ASSERT_EQ(texts.size(), 2u);
        const LinkGeometry g = link_geometry(scene.layout, scene.network.links[0]);
        double side = 1;
        for (const LinkText& t : texts) {
            expect_beside_own_link(scene, t);
            const Point centre{(t.box.left + t.box.right) / 2, (t.box.top + t.box.bottom) / 2};
            EXPECT_NEAR(dot(minus(centre, g.mid), g.along), 0, 1e-9);
            EXPECT_GT(side * dot(minus(centre, g.mid), g.normal), 0) << t.text;
            side = -side;
        }
        EXPECT_EQ(texts[0].kind, LinkText::Kind::isogg_label);
        EXPECT_EQ(texts[1].kind, LinkText::Kind::mutation_count);
    }
}

// Counts are placed before any label (a count must stand by its link, a label may give way),
// and listed after them.
TEST(LabelPlacement, CountsGetTheirSpotBeforeLabels) {
    const std::vector<Circle> circles = {{0, 0, 4.5}, {100, 0, 4.5}, {0, 4, 4.5}, {100, 4, 4.5}};
    const Scene alone(circles, {{0, 1, 1, ""}, {2, 3, 40, ""}});
    const Scene with_label(circles, {{0, 1, 1, "N-M231"}, {2, 3, 40, ""}});
    const std::vector<LinkText> a = alone.place();
    const std::vector<LinkText> b = with_label.place();
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].text, "N-M231");
    EXPECT_EQ(b[1].text, "40");
    EXPECT_EQ(b[1].anchor.x, a[0].anchor.x);
    EXPECT_EQ(b[1].anchor.y, a[0].anchor.y);
    EXPECT_FALSE(overlaps(b[0].box, b[1].box));
}

// Where no spot is free, an ISOGG label is left out and a count takes its first spot, over
// the text there, rather than leave its link: circles that touch leave the link no length to
// shift along, so short texts that would fit a step along it still get only the spots beside
// its middle, two on each ring.
TEST(LabelPlacement, WhenEverySpotIsTakenALabelIsLeftOutAndACountKeepsItsFirstSpot) {
    const std::vector<Circle> touching = {{0, 0, 1}, {2, 0, 1}};
    std::vector<LinkSpec> labelled(2 * kLabelRings + 1, {0, 1, 1, "R1b"});
    const std::vector<LinkText> labels = Scene(touching, labelled).place();
    EXPECT_EQ(labels.size(), 2u * kLabelRings);
    std::vector<LinkSpec> counted(2 * kCountRings + 1, {0, 1, 20, ""});
    const std::vector<LinkText> counts = Scene(touching, counted).place();
    ASSERT_EQ(counts.size(), 2u * kCountRings + 1);
    for (const std::vector<LinkText>* texts : {&labels, &counts})
        for (std::size_t i = 0; i < 2u * kCountRings && i < texts->size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlaps((*texts)[i].box, (*texts)[j].box)) << i << " " << j;
    EXPECT_EQ(counts.back().anchor.x, counts.front().anchor.x);
    EXPECT_EQ(counts.back().anchor.y, counts.front().anchor.y);
    for (const LinkText& t : labels)
        expect_beside_own_link(Scene(touching, labelled), t);
    for (const LinkText& t : counts)
        expect_beside_own_link(Scene(touching, counted), t);
}

// The picture places its texts once to size the canvas and again at the centres moved onto
// it: the same network must place the same way wherever it stands, or a text would fall
// outside the canvas. Placing twice gives the same bytes.
TEST(LabelPlacement, DeterministicAndTheSameWhereverTheNetworkStands) {
    for (const SceneCase& c : crowded_scenes()) {
        SCOPED_TRACE(c.what);
        const Scene scene(c.circles, c.links);
        const std::vector<LinkText> first = scene.place();
        const std::vector<LinkText> again = scene.place();
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(again[i].anchor.x, first[i].anchor.x);
            EXPECT_EQ(again[i].anchor.y, first[i].anchor.y);
        }
        for (const Point shift : {Point{16.5, 83.25}, Point{-311, 47.125}}) {
            Scene moved = scene;
            for (Point& p : moved.layout.centres) {
                p.x += shift.x;
                p.y += shift.y;
            }
            const std::vector<LinkText> there = moved.place();
            ASSERT_EQ(there.size(), first.size());
            for (std::size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(there[i].text, first[i].text);
                EXPECT_NEAR(there[i].anchor.x - shift.x, first[i].anchor.x, 1e-9);
                EXPECT_NEAR(there[i].anchor.y - shift.y, first[i].anchor.y, 1e-9);
            }
        }
    }
}

}  // namespace
