#include "draw/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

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

double label_offset(const LinkGeometry& g, std::string_view text, double size, double mark_scale) {
    // Far enough that a horizontal text clears a link of any direction.
    return kTickHalf * mark_scale + 2 + std::abs(g.normal.x) * text_width(text, size) / 2 +
           std::abs(g.normal.y) * size / 2;
}

// What a text must not cover: the circles of the taxa, the ticks and break marks of the links,
// and the texts placed before it.
// The ticks of a link, or its break mark: a rectangle along the link about its middle.
struct Mark {
    Point mid, along, normal;
    double half_along = 0, half_across = 0;
};

// Whether a box and a mark overlap: no axis of either separates them.
bool overlaps(const Box& box, const Mark& m) {
    const Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    const double hx = (box.right - box.left) / 2, hy = (box.bottom - box.top) / 2;
    const Point d{m.mid.x - centre.x, m.mid.y - centre.y};
    const auto apart = [&](Point axis) {
        const double box_reach = hx * std::abs(axis.x) + hy * std::abs(axis.y);
        const double mark_reach =
            m.half_along * std::abs(m.along.x * axis.x + m.along.y * axis.y) +
            m.half_across * std::abs(m.normal.x * axis.x + m.normal.y * axis.y);
        return std::abs(d.x * axis.x + d.y * axis.y) >= box_reach + mark_reach;
    };
    return !(apart({1, 0}) || apart({0, 1}) || apart(m.along) || apart(m.normal));
}

// What a text must not cover: the circles of the taxa, the ticks and break marks of the links,
// and the texts placed before it. Each is filed under the cells of a grid its bounding box
// touches (padded a little against rounding), and a candidate box is tested only against
// those in the cells it touches: a network of thousands of links tries a hundred boxes per
// text, and testing each against every obstacle made the picture the slowest step of the run.
// An obstacle in no cell of the box cannot overlap it, so the answer is the one a test against
// every obstacle gives.
class Obstacles {
  public:
    void add_circle(Point centre, double radius) {
        circles_.push_back({centre, radius});
        file({Kind::circle, circles_.size() - 1}, centre.x - radius, centre.y - radius,
             centre.x + radius, centre.y + radius);
    }
    void add_mark(const Mark& m) {
        marks_.push_back(m);
        const double rx = m.half_along * std::abs(m.along.x) + m.half_across * std::abs(m.normal.x);
        const double ry = m.half_along * std::abs(m.along.y) + m.half_across * std::abs(m.normal.y);
        file({Kind::mark, marks_.size() - 1}, m.mid.x - rx, m.mid.y - ry, m.mid.x + rx,
             m.mid.y + ry);
    }
    void add_text(const Box& box) {
        texts_.push_back(box);
        file({Kind::text, texts_.size() - 1}, box.left, box.top, box.right, box.bottom);
    }
    const Box& last_text() const { return texts_.back(); }

    bool covers(const Box& box) const {
        const Cells c = cells_of(box.left, box.top, box.right, box.bottom);
        if (!c.indexed)
            return std::any_of(everything_.begin(), everything_.end(),
                               [&](const Item& item) { return hits(item, box); });
        if (std::any_of(wide_.begin(), wide_.end(),
                        [&](const Item& item) { return hits(item, box); }))
            return true;
        for (long y = c.y0; y <= c.y1; ++y)
            for (long x = c.x0; x <= c.x1; ++x) {
                const auto it = grid_.find(key(x, y));
                if (it != grid_.end())
                    for (const Item& item : it->second)
                        if (hits(item, box))
                            return true;
            }
        return false;
    }

  private:
    enum class Kind : std::uint8_t { circle, mark, text };
    struct Item {
        Kind kind;
        std::size_t index;
    };
    struct Circle {
        Point centre;
        double radius = 0;
    };
    struct Cells {
        long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool indexed = false;  // false: too many cells, or not finite
    };
    static constexpr double kCell = 24;       // points, about three lines of link text
    static constexpr double kPad = 1e-6;      // rounding of the bounds
    static constexpr long kMostCells = 4096;  // a box larger than this is tested against all

    static std::uint64_t key(long x, long y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    static Cells cells_of(double left, double top, double right, double bottom) {
        Cells c;
        const double x0 = std::floor((left - kPad) / kCell),
                     x1 = std::floor((right + kPad) / kCell);
        const double y0 = std::floor((top - kPad) / kCell),
                     y1 = std::floor((bottom + kPad) / kCell);
        if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1) ||
            std::abs(x0) > 1e6 || std::abs(x1) > 1e6 || std::abs(y0) > 1e6 || std::abs(y1) > 1e6 ||
            (x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells)
            return c;
        c = {static_cast<long>(x0), static_cast<long>(y0), static_cast<long>(x1),
             static_cast<long>(y1), true};
        return c;
    }
    void file(Item item, double left, double top, double right, double bottom) {
        everything_.push_back(item);
        const Cells c = cells_of(left, top, right, bottom);
        if (!c.indexed) {
            wide_.push_back(item);
            return;
        }
        for (long y = c.y0; y <= c.y1; ++y)
            for (long x = c.x0; x <= c.x1; ++x)
                grid_[key(x, y)].push_back(item);
    }
    bool hits(const Item& item, const Box& box) const {
        switch (item.kind) {
            case Kind::circle: {
                const Circle& k = circles_[item.index];
                const double cx = std::clamp(k.centre.x, box.left, box.right);
                const double cy = std::clamp(k.centre.y, box.top, box.bottom);
                return std::hypot(cx - k.centre.x, cy - k.centre.y) < k.radius;
            }
            case Kind::mark:
                return overlaps(box, marks_[item.index]);
            case Kind::text:
                return overlaps(box, texts_[item.index]);
        }
        return false;
    }

    std::vector<Circle> circles_;
    std::vector<Mark> marks_;
    std::vector<Box> texts_;
    std::vector<Item> everything_;
    std::vector<Item> wide_;  // obstacles too large for the grid: tested for every box
    std::unordered_map<std::uint64_t, std::vector<Item>> grid_;
};

Mark mark_of(const LinkGeometry& g, double reach, double mark_scale) {
    return {g.mid, g.along, g.normal, reach, kTickHalf * mark_scale};
}

// Places a text beside a link where it covers nothing of `obstacles`: straight beside the
// link's middle on the preferred side first, then the other side, each also shifted along
// the link, then the same on rings farther out, `rings` in all; when every spot is taken, a
// count's first spot (none for a label). Returns the text's anchor (middle of its baseline)
// and ring, and records its box.
struct Spot {
    Point anchor;
    int ring = 0;
};

std::optional<Spot> place_text(const LinkGeometry& g, std::string_view text, double size,
                               double side, double mark_scale, int rings, Obstacles& obstacles) {
    const double offset = label_offset(g, text, size, mark_scale);
    const double step = 1.5 * size;
    std::optional<Point> first;
    for (int ring = 0; ring < rings; ++ring)
        for (double sign : {side, -side})
            for (double shift : {0.0, 1.0, -1.0, 2.0, -2.0}) {
                if (std::abs(shift * step) > g.length / 2 && shift != 0)
                    continue;
                Point p = beside(g, offset + ring * kFartherStep * size, sign, size);
                p.x += g.along.x * shift * step;
                p.y += g.along.y * shift * step;
                if (!first)
                    first = p;
                const Box box = text_box(p, text, size);
                if (!obstacles.covers(box)) {
                    obstacles.add_text(box);
                    return Spot{p, ring};
                }
            }
    if (rings < kCountRings)
        return std::nullopt;
    obstacles.add_text(text_box(*first, text, size));
    return Spot{*first, 0};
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
    Obstacles obstacles;
    for (std::size_t t = 0; t < c.layout->centres.size(); ++t)
        obstacles.add_circle(c.layout->centres[t], c.layout->radii[t]);
    const auto& links = c.network->links;
    for (const mjn::Link& link : links) {
        const std::size_t m = link.characters.size();
        const LinkGeometry g = link_geometry(*c.layout, link);
        if (is_broken(m, c.style.break_above))
            obstacles.add_mark(mark_of(g, 3.5 * c.mark_scale, c.mark_scale));
        else if (m > 0 && m <= kMaxTicks)
            obstacles.add_mark(mark_of(g, tick_reach(g, m, c.mark_scale), c.mark_scale));
    }
    // A label with no free spot is left out (the link workbook still names it); a count is
    // kept, a ring or two farther out if need be, over what is there if nothing is free.
    const auto add = [&](LinkText::Kind kind, std::size_t l, std::string text, double side) {
        const LinkGeometry g = link_geometry(*c.layout, links[l]);
        const int rings = kind == LinkText::Kind::isogg_label ? kLabelRings : kCountRings;
        if (const auto p = place_text(g, text, kLinkTextSize, side, c.mark_scale, rings, obstacles))
            texts.push_back({kind, l, std::move(text), p->anchor, obstacles.last_text(),
                             p->ring >= kLeaderRing});
    };
    // The counts are placed first: a count must stand beside its link, a label may give way.
    for (std::size_t l = 0; l < links.size(); ++l)
        if (links[l].characters.size() > kMaxTicks)
            add(LinkText::Kind::mutation_count, l, std::to_string(links[l].characters.size()), -1);
    const std::size_t counts = texts.size();
    if (c.link_labels != nullptr)
        for (std::size_t l = 0; l < links.size(); ++l)
            if (!(*c.link_labels)[l].empty())
                add(LinkText::Kind::isogg_label, l, (*c.link_labels)[l], 1);
    // Listed labels first, as the picture draws them.
    std::rotate(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(counts), texts.end());
    return texts;
}

double tick_reach(const LinkGeometry& g, std::size_t mutations, double mark_scale) {
    const double spacing =
        std::min(kTickSpacing * mark_scale, g.length / static_cast<double>(mutations + 1));
    return spacing * static_cast<double>(mutations - 1) / 2 + 0.5;
}

}  // namespace brenn::draw
