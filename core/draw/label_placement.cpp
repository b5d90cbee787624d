#include "draw/label_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace brenn::draw {

namespace {

// Liberation Sans averages about half an em per character; 0.6 keeps estimates on the safe
// side, so that labels stay inside the canvas.
constexpr double kCharWidth = 0.6;

// A text of `size` centred `offset` points beside the link's middle, on the side of `sign`.
Point beside(const LinkGeometry& g, double offset, double sign, double size) {
    // Text hangs from its baseline: shift down by a third of its size to centre it.
    return {g.mid.x + sign * g.normal.x * offset, g.mid.y + sign * g.normal.y * offset + size / 3};
}

Box text_box(Point anchor_middle, std::string_view text, double size) {
    const double half = text_width(text, size) / 2;
    return {anchor_middle.x - half, anchor_middle.y - size, anchor_middle.x + half,
            anchor_middle.y + size / 3};
}

double label_offset(const LinkGeometry& g, std::string_view text, double size) {
    // Far enough that a horizontal text clears a link of any direction.
    return kTickHalf + 2 + std::abs(g.normal.x) * text_width(text, size) / 2 +
           std::abs(g.normal.y) * size / 2;
}

// Places a text beside a link where it covers no text placed before: the preferred side
// first, then the other, each also shifted along the link; when every spot is taken, the
// first. Returns the text's anchor (middle of its baseline) and records its box.
Point place_text(const LinkGeometry& g, std::string_view text, double size, double side,
                 std::vector<Box>& placed) {
    const double offset = label_offset(g, text, size);
    const double step = 1.5 * size;
    std::optional<Point> first;
    for (double sign : {side, -side})
        for (double shift : {0.0, 1.0, -1.0, 2.0, -2.0}) {
            if (std::abs(shift * step) > g.length / 2 && shift != 0)
                continue;
            Point p = beside(g, offset, sign, size);
            p.x += g.along.x * shift * step;
            p.y += g.along.y * shift * step;
            if (!first)
                first = p;
            const Box box = text_box(p, text, size);
            if (std::none_of(placed.begin(), placed.end(),
                             [&](const Box& b) { return overlaps(box, b); })) {
                placed.push_back(box);
                return p;
            }
        }
    placed.push_back(text_box(*first, text, size));
    return *first;
}

}  // namespace

double text_width(std::string_view text, double size) {
    return kCharWidth * size * static_cast<double>(text.size());
}

void Box::include(const Box& b) {
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
}

bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

LinkGeometry link_geometry(const Layout& layout, const mjn::Link& link) {
    const Point a = layout.centres[link.taxon1];
    const Point b = layout.centres[link.taxon2];
    LinkGeometry g;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    g.along = d > 0 ? Point{dx / d, dy / d} : Point{1, 0};
    g.normal = {-g.along.y, g.along.x};
    const double ra = layout.radii[link.taxon1], rb = layout.radii[link.taxon2];
    g.from = {a.x + g.along.x * ra, a.y + g.along.y * ra};
    g.to = {b.x - g.along.x * rb, b.y - g.along.y * rb};
    g.length = std::max(0.0, d - ra - rb);
    g.mid = {(g.from.x + g.to.x) / 2, (g.from.y + g.to.y) / 2};
    return g;
}

std::vector<LinkText> place_link_texts(const PictureContent& c) {
    std::vector<LinkText> texts;
    std::vector<Box> placed;
    const auto add = [&](LinkText::Kind kind, std::size_t l, std::string text, double side) {
        const LinkGeometry g = link_geometry(*c.layout, c.network->links[l]);
        const Point p = place_text(g, text, kLinkTextSize, side, placed);
        texts.push_back({kind, l, std::move(text), p, placed.back()});
    };
    const auto& links = c.network->links;
    if (c.link_labels != nullptr)
        for (std::size_t l = 0; l < links.size(); ++l)
            if (!(*c.link_labels)[l].empty())
                add(LinkText::Kind::isogg_label, l, (*c.link_labels)[l], 1);
    for (std::size_t l = 0; l < links.size(); ++l)
        if (links[l].characters.size() > kMaxTicks)
            add(LinkText::Kind::mutation_count, l, std::to_string(links[l].characters.size()), -1);
    return texts;
}

}  // namespace brenn::draw
