#include "draw/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "common/xml_text.h"
#include "draw/palette.h"

namespace brenn::draw {

namespace {

constexpr double kMargin = 16;
constexpr double kTitleSize = 14;
constexpr double kTitleHeight = 30;
constexpr double kLabelSize = 8;
constexpr double kLegendSize = 11;
constexpr double kLegendRow = 15;
constexpr double kLegendGap = 28;
constexpr double kTickHalf = 4;
constexpr double kTickSpacing = 4;
// Liberation Sans averages about half an em per character; 0.6 keeps estimates on the safe
// side, so that labels stay inside the canvas.
constexpr double kCharWidth = 0.6;

double text_width(std::string_view text, double size) {
    return kCharWidth * size * static_cast<double>(text.size());
}

// Numbers in the file: two decimals, the same bytes on every machine and locale.
void append_number(std::string& out, double value) {
    char buffer[32];
    if (std::abs(value) < 0.005)
        value = 0;
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string_view text(buffer, end - buffer);
    if (text.find('.') != std::string_view::npos) {  // 12.50 -> 12.5, 3.00 -> 3
        while (text.ends_with('0'))
            text.remove_suffix(1);
        if (text.ends_with('.'))
            text.remove_suffix(1);
    }
    out += text;
}

// Appends ` name="value"` with the value escaped.
void attr(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_xml_escaped(out, value);
    out += '"';
}

void attr(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_number(out, value);
    out += '"';
}

void text_element(std::string& out, std::string_view cls, double x, double y, double size,
                  std::string_view anchor, std::string_view content) {
    out += "<text";
    attr(out, "class", cls);
    attr(out, "x", x);
    attr(out, "y", y);
    attr(out, "font-size", size);
    if (anchor != "start")
        attr(out, "text-anchor", anchor);
    out += '>';
    append_xml_escaped(out, content);
    out += "</text>\n";
}

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    void include(const Box& b) {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    }
};

// Where a link's text goes: beside the middle of the link, on one side or the other.
struct LinkGeometry {
    Point from, to;  // the visible part, between the two circles
    Point mid;
    Point along;   // unit vector from `from` to `to`
    Point normal;  // unit vector across the link
    double length = 0;
};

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

void draw_links(std::string& out, const PictureContent& c) {
    out += "<g stroke=\"";
    out += kLinkColour;
    out += "\" stroke-width=\"1\" fill=\"none\">\n";
    for (const mjn::Link& link : c.network->links) {
        const Point a = c.layout->centres[link.taxon1];
        const Point b = c.layout->centres[link.taxon2];
        out += "<line class=\"link\"";
        attr(out, "x1", a.x);
        attr(out, "y1", a.y);
        attr(out, "x2", b.x);
        attr(out, "y2", b.y);
        out += "/>\n";
        const std::size_t m = link.characters.size();
        if (m == 0 || m > kMaxTicks)
            continue;
        const LinkGeometry g = link_geometry(*c.layout, link);
        // Ticks evenly spaced about the middle, squeezed when the link is short.
        const double spacing = std::min(kTickSpacing, g.length / static_cast<double>(m + 1));
        for (std::size_t k = 0; k < m; ++k) {
            const double s = (static_cast<double>(k) - static_cast<double>(m - 1) / 2) * spacing;
            const Point p{g.mid.x + g.along.x * s, g.mid.y + g.along.y * s};
            out += "<line class=\"tick\"";
            attr(out, "x1", p.x - g.normal.x * kTickHalf);
            attr(out, "y1", p.y - g.normal.y * kTickHalf);
            attr(out, "x2", p.x + g.normal.x * kTickHalf);
            attr(out, "y2", p.y + g.normal.y * kTickHalf);
            out += "/>\n";
        }
    }
    out += "</g>\n";
}

// Mutation counts and ISOGG labels; returns the box they cover.
bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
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

// Mutation counts and ISOGG labels; returns the box they cover. The ISOGG labels are placed
// first, so that they get the free spots, and sit on a pale ground that keeps them legible
// over links.
Box draw_link_texts(std::string& o, const PictureContent& c) {
    Box box{0, 0, 0, 0};
    std::vector<Box> placed;
    o += "<g font-family=\"Liberation Sans\" fill=\"";
    o += kLabelColour;
    o += "\">\n";
    const auto& links = c.network->links;
    if (c.link_labels != nullptr)
        for (std::size_t l = 0; l < links.size(); ++l) {
            const std::string& label = (*c.link_labels)[l];
            if (label.empty())
                continue;
            const LinkGeometry g = link_geometry(*c.layout, links[l]);
            const Point p = place_text(g, label, kLabelSize, 1, placed);
            const Box b = placed.back();
            box.include(b);
            o += "<rect class=\"label-ground\"";
            attr(o, "x", b.left);
            attr(o, "y", b.top);
            attr(o, "width", b.right - b.left);
            attr(o, "height", b.bottom - b.top);
            o += " fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>\n";
            text_element(o, "marker", p.x, p.y, kLabelSize, "middle", label);
        }
    for (std::size_t l = 0; l < links.size(); ++l) {
        if (links[l].characters.size() <= kMaxTicks)
            continue;
        const std::string count = std::to_string(links[l].characters.size());
        const LinkGeometry g = link_geometry(*c.layout, links[l]);
        const Point p = place_text(g, count, kLabelSize, -1, placed);
        box.include(placed.back());
        text_element(o, "count", p.x, p.y, kLabelSize, "middle", count);
    }
    o += "</g>\n";
    return box;
}

void append_slice_path(std::string& out, Point c, double r, double from, double to,
                       std::string_view colour) {
    const auto at = [&](double turn) {
        const double angle = 2 * std::numbers::pi * turn - std::numbers::pi / 2;
        return Point{c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
    };
    const Point p0 = at(from), p1 = at(to);
    out += "<path class=\"slice\" d=\"M";
    append_number(out, c.x);
    out += ' ';
    append_number(out, c.y);
    out += " L";
    append_number(out, p0.x);
    out += ' ';
    append_number(out, p0.y);
    out += " A";
    append_number(out, r);
    out += ' ';
    append_number(out, r);
    out += (to - from > 0.5) ? " 0 1 1 " : " 0 0 1 ";
    append_number(out, p1.x);
    out += ' ';
    append_number(out, p1.y);
    out += " Z\"";
    attr(out, "fill", colour);
    out += "/>\n";
}

std::string_view slice_colour(const TaxonPies& pies, const Slice& slice) {
    if (slice.group != kUngrouped)
        return group_colour(slice.group);
    return pies.has_groups() ? kUngroupedColour : kPlainTaxonColour;
}

void draw_taxa(std::string& out, const PictureContent& c) {
    const TaxonPies& pies = *c.pies;
    out += "<g stroke=\"";
    out += kOutlineColour;
    out += "\" stroke-width=\"0.8\">\n";
    for (std::size_t t = 0; t < c.network->taxa.size(); ++t) {
        const mjn::Taxon& taxon = c.network->taxa[t];
        const Point p = c.layout->centres[t];
        const double r = c.layout->radii[t];
        const std::vector<Slice>& pie = pies.pies[t];
        std::string_view fill = "none";
        if (taxon.median) {
            fill = kMedianColour;
        } else if (pie.size() == 1) {
            fill = slice_colour(pies, pie[0]);
        } else if (pie.size() > 1) {
            std::size_t men = 0;
            for (const Slice& s : pie)
                men += s.men;
            out += "<g stroke=\"none\">\n";
            double turn = 0;
            for (const Slice& s : pie) {
                const double share = static_cast<double>(s.men) / static_cast<double>(men);
                append_slice_path(out, p, r, turn, turn + share, slice_colour(pies, s));
                turn += share;
            }
            out += "</g>\n";
        }
        out += "<circle";
        attr(out, "class", taxon.median ? "median" : "taxon");
        attr(out, "cx", p.x);
        attr(out, "cy", p.y);
        attr(out, "r", r);
        attr(out, "fill", fill);
        attr(out, "data-taxon", taxon.name);
        attr(out, "data-frequency", std::to_string(taxon.frequency));
        if (pies.has_groups() && !taxon.median)
            attr(out, "data-groups", describe_pie(pies, t));
        out += "/>\n";
    }
    out += "</g>\n";
}

// The legend: heading, then one swatch and one <text> per group ("YRI 12"), grey last.
// Returns its height; `x`, `y` are its top left corner.
double draw_legend(std::string& out, const TaxonPies& pies, double x, double y) {
    if (!pies.has_groups())
        return 0;
    out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    double row = y + kLegendSize;
    text_element(out, "legend-heading", x, row, kLegendSize, "start", pies.heading);
    const auto entry = [&](std::string_view colour, const std::string& text) {
        row += kLegendRow;
        out += "<rect class=\"swatch\"";
        attr(out, "x", x);
        attr(out, "y", row - kLegendSize + 1);
        attr(out, "width", kLegendSize);
        attr(out, "height", kLegendSize);
        attr(out, "fill", colour);
        attr(out, "stroke", kOutlineColour);
        attr(out, "stroke-width", 0.5);
        out += "/>\n";
        text_element(out, "legend", x + kLegendSize + 5, row, kLegendSize, "start", text);
    };
    for (std::size_t g = 0; g < pies.groups.size(); ++g)
        entry(group_colour(g), pies.groups[g] + ' ' + std::to_string(pies.group_men[g]));
    if (pies.ungrouped_men > 0)
        entry(kUngroupedColour, pies.ungrouped_label + ' ' + std::to_string(pies.ungrouped_men));
    out += "</g>\n";
    return row - y + kLegendRow / 2;
}

double legend_width(const TaxonPies& pies) {
    if (!pies.has_groups())
        return 0;
    double w = text_width(pies.heading, kLegendSize);
    for (std::size_t g = 0; g < pies.groups.size(); ++g)
        w = std::max(w, kLegendSize + 5 +
                            text_width(pies.groups[g] + ' ' + std::to_string(pies.group_men[g]),
                                       kLegendSize));
    if (pies.ungrouped_men > 0)
        w = std::max(w,
                     kLegendSize + 5 + text_width(pies.ungrouped_label + " 000000", kLegendSize));
    return w;
}

double legend_height(const TaxonPies& pies) {
    if (!pies.has_groups())
        return 0;
    const std::size_t rows = pies.groups.size() + (pies.ungrouped_men > 0 ? 1 : 0);
    return kLegendSize + kLegendRow * static_cast<double>(rows) + kLegendRow / 2;
}

}  // namespace

std::string picture_title(const mjn::Network& network) {
    std::size_t men = 0, observed = 0;
    for (const mjn::Taxon& t : network.taxa) {
        men += t.frequency;
        observed += t.median ? 0 : 1;
    }
    std::string epsilon;
    append_number(epsilon, network.epsilon);
    const auto plural = [](std::size_t n, std::string_view one, std::string_view many) {
        return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
    };
    return network.name + ": " + plural(men, "man", "men") + ", " +
           plural(observed, "haplotype", "haplotypes") + ", " +
           plural(network.taxa.size() - observed, "median vector", "median vectors") + ", " +
           plural(network.links.size(), "link", "links") + ", epsilon " + epsilon;
}

SvgPicture draw_svg(const PictureContent& content) {
    // The drawing's own box: the circles, then the texts beside the links.
    Box drawing{0, 0, content.layout->width, content.layout->height};
    {
        std::string unused;
        drawing.include(draw_link_texts(unused, content));
    }
    const double top = kMargin + kTitleHeight;
    Layout placed = *content.layout;
    for (Point& p : placed.centres) {
        p.x += kMargin - drawing.left;
        p.y += top - drawing.top;
    }
    PictureContent shifted = content;
    shifted.layout = &placed;

    const std::string title = picture_title(*content.network);
    const double legend_x = kMargin + (drawing.right - drawing.left) + kLegendGap;
    SvgPicture picture;
    picture.width = std::max(content.pies->has_groups() ? legend_x + legend_width(*content.pies)
                                                        : kMargin + drawing.right - drawing.left,
                             kMargin + text_width(title, kTitleSize)) +
                    kMargin;
    picture.height =
        std::max(top + drawing.bottom - drawing.top, top + legend_height(*content.pies)) + kMargin;
    picture.width = std::ceil(picture.width);
    picture.height = std::ceil(picture.height);

    std::string& out = picture.svg;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    attr(out, "width", picture.width);
    attr(out, "height", picture.height);
    out += " viewBox=\"0 0 ";
    append_number(out, picture.width);
    out += ' ';
    append_number(out, picture.height);
    out += "\">\n<title>";
    append_xml_escaped(out, title);
    out += "</title>\n<rect class=\"background\" x=\"0\" y=\"0\"";
    attr(out, "width", picture.width);
    attr(out, "height", picture.height);
    out += " fill=\"#FFFFFF\"/>\n";
    out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    text_element(out, "title", kMargin, kMargin + kTitleSize, kTitleSize, "start", title);
    out += "</g>\n";
    draw_links(out, shifted);
    draw_taxa(out, shifted);
    draw_link_texts(out, shifted);  // on top: a label stays legible where it meets a circle
    draw_legend(out, *content.pies, legend_x, top);
    out += "</svg>\n";
    return picture;
}

}  // namespace brenn::draw
