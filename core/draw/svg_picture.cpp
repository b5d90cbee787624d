#include "draw/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "draw/label_placement.h"
#include "draw/palette.h"
#include "draw/svg_writer.h"

namespace brenn::draw {

namespace {

constexpr double kMargin = 8;
constexpr double kTitleHeight = 16;
constexpr double kLegendSize = kLegendTextSize;
constexpr double kLegendRow = 11;
constexpr double kLegendGap = 12;
constexpr double kPointsPerMm = 72 / 25.4;
// A small network is not blown up past this scale to fill the width.
constexpr double kLargestScale = 1.5;

// A broken link: a gap across its middle between two short slanted strokes, on a white ground
// that hides the link there.
void draw_break(std::string& out, const LinkGeometry& g, double mark_scale) {
    const double kTickHalf = draw::kTickHalf * mark_scale;
    const double half_gap = std::min(2.0 * mark_scale, g.length / 6);
    for (double side : {-1.0, 1.0}) {
        const Point p{g.mid.x + g.along.x * side * half_gap, g.mid.y + g.along.y * side * half_gap};
        const Point slant{g.normal.x * kTickHalf + g.along.x * 1.5,
                          g.normal.y * kTickHalf + g.along.y * 1.5};
        out += "<line class=\"break\"";
        attr(out, "x1", p.x - slant.x);
        attr(out, "y1", p.y - slant.y);
        attr(out, "x2", p.x + slant.x);
        attr(out, "y2", p.y + slant.y);
        out += "/>\n";
    }
    out += "<line class=\"gap\" stroke=\"#FFFFFF\" stroke-width=\"2\"";
    attr(out, "x1", g.mid.x - g.along.x * (half_gap - 0.6));
    attr(out, "y1", g.mid.y - g.along.y * (half_gap - 0.6));
    attr(out, "x2", g.mid.x + g.along.x * (half_gap - 0.6));
    attr(out, "y2", g.mid.y + g.along.y * (half_gap - 0.6));
    out += "/>\n";
}

void draw_links(std::string& out, const PictureContent& c) {
    out += "<g stroke=\"";
    out += kLinkColour;
    out += "\"";
    attr(out, "stroke-width", c.mark_scale);
    out += " fill=\"none\">\n";
    const double kTickHalf = draw::kTickHalf * c.mark_scale;
    const double kTickSpacing = draw::kTickSpacing * c.mark_scale;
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
        const LinkGeometry g = link_geometry(*c.layout, link);
        if (is_broken(m, c.style.break_above)) {
            draw_break(out, g, c.mark_scale);
            continue;
        }
        if (m == 0 || m > kMaxTicks || !c.style.show_ticks)
            continue;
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

// The texts beside the links; the ISOGG labels sit on a pale ground that keeps them legible
// over links.
void draw_link_texts(std::string& o, const PictureContent& c, const std::vector<LinkText>& texts) {
    o += "<g font-family=\"Liberation Sans\" fill=\"";
    o += kLabelColour;
    o += "\">\n";
    for (const LinkText& t : texts) {
        if (t.leader) {
            // From the link's middle to the nearest point of the text's box.
            const Point m = link_geometry(*c.layout, c.network->links[t.link]).mid;
            o += "<line class=\"leader\" stroke=\"#AAAAAA\" stroke-width=\"0.4\" "
                 "stroke-dasharray=\"1 1\"";
            attr(o, "x1", m.x);
            attr(o, "y1", m.y);
            attr(o, "x2", std::clamp(m.x, t.box.left, t.box.right));
            attr(o, "y2", std::clamp(m.y, t.box.top, t.box.bottom));
            o += "/>\n";
        }
        if (t.kind == LinkText::Kind::isogg_label) {
            o += "<rect class=\"label-ground\"";
            attr(o, "x", t.box.left);
            attr(o, "y", t.box.top);
            attr(o, "width", t.box.right - t.box.left);
            attr(o, "height", t.box.bottom - t.box.top);
            o += " fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>\n";
        }
        text_element(o, t.kind == LinkText::Kind::isogg_label ? "marker" : "count", t.anchor.x,
                     t.anchor.y, kLabelTextSize, "middle", t.text, t.link);
    }
    o += "</g>\n";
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
        return pies.colours[slice.group];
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
        if (taxon.median && !c.style.show_medians)
            continue;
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
        const TaxonPies& groups = c.group_pies != nullptr ? *c.group_pies : pies;
        if (groups.has_groups() && !taxon.median)
            attr(out, "data-groups", describe_pie(groups, t));
        if (c.taxon_haplogroups != nullptr && !(*c.taxon_haplogroups)[t].empty())
            attr(out, "data-haplogroups", (*c.taxon_haplogroups)[t]);
        out += "/>\n";
    }
    out += "</g>\n";
}

// The circle sizes the key shows: 1, 10, 100... men, up to the largest taxon.
std::vector<std::size_t> key_sizes(const mjn::Network& network) {
    std::size_t largest = 1;
    for (const mjn::Taxon& t : network.taxa)
        largest = std::max(largest, t.frequency);
    std::vector<std::size_t> sizes;
    for (std::size_t men = 1; men <= largest; men *= 10)
        sizes.push_back(men);
    return sizes;
}

bool any_broken(const PictureContent& c) {
    return std::any_of(c.network->links.begin(), c.network->links.end(), [&](const mjn::Link& l) {
        return is_broken(l.characters.size(), c.style.break_above);
    });
}

bool any_median(const mjn::Network& network) {
    return std::any_of(network.taxa.begin(), network.taxa.end(),
                       [](const mjn::Taxon& t) { return t.median; });
}

// The rows of the legend, as text, in order: what sizes and draws it.
struct LegendRow {
    enum class Kind { heading, family, swatch, circle, median, tick, broken };
    Kind kind;
    std::string text;
    std::string colour;  // swatch
    double radius = 0;   // circle
};

std::vector<LegendRow> legend_rows(const PictureContent& c, double men_radius) {
    const TaxonPies& pies = *c.pies;
    std::vector<LegendRow> rows;
    if (!c.legend)
        return rows;  // a panel of a contact sheet: the sheet has the one legend
    using K = LegendRow::Kind;
    if (pies.has_groups()) {
        rows.push_back({K::heading, pies.heading, {}, 0});
        for (std::size_t g = 0; g < pies.groups.size(); ++g) {
            if (!pies.families.empty() && (g == 0 || pies.families[g] != pies.families[g - 1]))
                rows.push_back({K::family, pies.families[g], {}, 0});
            rows.push_back({K::swatch, pies.groups[g] + ' ' + std::to_string(pies.group_men[g]),
                            pies.colours[g], 0});
        }
        if (pies.ungrouped_men > 0)
            rows.push_back({K::swatch,
                            pies.ungrouped_label + ' ' + std::to_string(pies.ungrouped_men),
                            std::string(kUngroupedColour), 0});
    }
    rows.push_back({K::heading, "Key", {}, 0});
    for (std::size_t men : key_sizes(*c.network))
        rows.push_back({K::circle,
                        std::to_string(men) + (men == 1 ? " man" : " men"),
                        {},
                        men_radius * std::sqrt(static_cast<double>(men))});
    if (any_median(*c.network))
        rows.push_back({K::median, "median vector", {}, 0});
    rows.push_back({K::tick, "one mutation", {}, 0});
    if (any_broken(c))
        rows.push_back(
            {K::broken, "more than " + std::to_string(c.style.break_above) + " mutations", {}, 0});
    return rows;
}

double row_height(const LegendRow& row) {
    if (row.kind == LegendRow::Kind::circle)
        return std::max(kLegendRow, 2 * row.radius + 3);
    if (row.kind == LegendRow::Kind::heading)
        return kLegendRow + 3;
    return kLegendRow;
}

// The symbols stand in a column as wide as the largest key circle.
double symbol_width(const std::vector<LegendRow>& rows) {
    double w = kLegendSize;
    for (const LegendRow& r : rows)
        w = std::max(w, 2 * r.radius);
    return w;
}

double legend_width(const std::vector<LegendRow>& rows) {
    const double symbols = symbol_width(rows);
    double w = 0;
    for (const LegendRow& r : rows) {
        const bool text_only =
            r.kind == LegendRow::Kind::heading || r.kind == LegendRow::Kind::family;
        w = std::max(w, (text_only ? 0 : symbols + 4) + text_width(r.text, kLegendSize));
    }
    return w;
}

double legend_height(const std::vector<LegendRow>& rows) {
    double h = 0;
    for (const LegendRow& r : rows)
        h += row_height(r);
    return h + kLegendRow / 2;
}

void draw_legend(std::string& out, const std::vector<LegendRow>& rows, double x, double y) {
    out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    const double symbols = symbol_width(rows);
    const double text_x = x + symbols + 4;
    const double cx = x + symbols / 2;
    double top = y;
    using K = LegendRow::Kind;
    for (const LegendRow& r : rows) {
        const double h = row_height(r);
        const double baseline = top + h / 2 + kLegendSize / 3;
        const double mid = top + h / 2;
        switch (r.kind) {
            case K::heading:
                text_element(out, "legend-heading", x, baseline + 1.5, kLegendSize, "start",
                             r.text);
                break;
            case K::family:
                text_element(out, "legend-family", x, baseline, kLegendSize, "start", r.text);
                break;
            case K::swatch:
                out += "<rect class=\"swatch\"";
                attr(out, "x", cx - kLegendSize / 2);
                attr(out, "y", mid - kLegendSize / 2);
                attr(out, "width", kLegendSize);
                attr(out, "height", kLegendSize);
                attr(out, "fill", r.colour);
                attr(out, "stroke", kOutlineColour);
                attr(out, "stroke-width", 0.5);
                out += "/>\n";
                text_element(out, "legend", text_x, baseline, kLegendSize, "start", r.text);
                break;
            case K::circle:
            case K::median:
                out += "<circle class=\"key\"";
                attr(out, "cx", cx);
                attr(out, "cy", mid);
                attr(out, "r", r.kind == K::median ? kMedianRadius : r.radius);
                attr(out, "fill", r.kind == K::median ? kMedianColour : "#FFFFFF");
                attr(out, "stroke", kOutlineColour);
                attr(out, "stroke-width", 0.6);
                out += "/>\n";
                text_element(out, "key", text_x, baseline, kLegendSize, "start", r.text);
                break;
            case K::tick:
            case K::broken: {
                out += "<g class=\"key\" stroke=\"";
                out += kLinkColour;
                out += "\" stroke-width=\"1\">\n";
                const double half = std::min(symbols / 2, 8.0);
                out += "<line";
                attr(out, "x1", cx - half);
                attr(out, "y1", mid);
                attr(out, "x2", cx + half);
                attr(out, "y2", mid);
                out += "/>\n";
                const LinkGeometry g{{cx - half, mid}, {cx + half, mid}, {cx, mid},
                                     {1, 0},           {0, 1},           2 * half};
                if (r.kind == K::broken) {
                    draw_break(out, g, 1);
                } else {
                    out += "<line";
                    attr(out, "x1", cx);
                    attr(out, "y1", mid - kTickHalf);
                    attr(out, "x2", cx);
                    attr(out, "y2", mid + kTickHalf);
                    out += "/>\n";
                }
                out += "</g>\n";
                text_element(out, "key", text_x, baseline, kLegendSize, "start", r.text);
                break;
            }
        }
        top += h;
    }
    out += "</g>\n";
}

// The layout at print size: centres and radii times `scale`, moved by `shift`; circles drawn
// at `men_radius` per man when the scale of circles is fixed.
Layout print_layout(const PictureContent& c, double scale, Point shift, double men_radius) {
    Layout out = *c.layout;
    for (Point& p : out.centres)
        p = {p.x * scale + shift.x, p.y * scale + shift.y};
    for (std::size_t t = 0; t < out.radii.size(); ++t) {
        const mjn::Taxon& taxon = c.network->taxa[t];
        out.radii[t] =
            taxon.median ? kMedianRadius * scale
            : c.style.men_per_mm2 > 0
                ? men_radius *
                      std::sqrt(static_cast<double>(std::max<std::size_t>(taxon.frequency, 1)))
                : out.radii[t] * scale;
    }
    out.width *= scale;
    out.height *= scale;
    return out;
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
    const PictureStyle& style = content.style;
    const double width = std::max(40.0, style.width_mm) * kPointsPerMm;
    const double top = kMargin + (style.title.empty() ? 0 : kTitleHeight);

    // Circles of one man: the layout's, scaled with it, or fixed by the men per mm^2 asked.
    double scale = 1;
    const auto men_radius = [&] {
        return style.men_per_mm2 > 0
                   ? std::sqrt(1 / (style.men_per_mm2 * std::numbers::pi)) * kPointsPerMm
                   : kUnitRadius * scale;
    };
    // The scale that fits the drawing and its texts beside the legend: the texts keep their
    // print size whatever the scale, so it is found again once they are placed.
    std::vector<LegendRow> rows = legend_rows(content, men_radius());
    const double room = width - 2 * kMargin - kLegendGap - legend_width(rows);
    const double extent = std::max(content.layout->width, 1.0);
    scale = std::min(kLargestScale, room / extent);
    Layout placed;
    Box drawing;
    for (int round = 0; round < 4; ++round) {
        rows = legend_rows(content, men_radius());
        placed = print_layout(content, scale, {0, 0}, men_radius());
        PictureContent at = content;
        at.layout = &placed;
        at.mark_scale = std::clamp(scale, 0.3, 1.0);
        drawing = {0, 0, placed.width, placed.height};
        for (std::size_t t = 0; t < placed.centres.size(); ++t)
            drawing.include(
                {placed.centres[t].x - placed.radii[t], placed.centres[t].y - placed.radii[t],
                 placed.centres[t].x + placed.radii[t], placed.centres[t].y + placed.radii[t]});
        for (const LinkText& t : place_link_texts(at))
            drawing.include(t.box);
        const double over = (drawing.right - drawing.left) - room;
        if (over <= 0.5)
            break;
        scale *=
            std::max(0.1, (room - (drawing.right - drawing.left - placed.width)) / placed.width);
    }
    placed =
        print_layout(content, scale, {kMargin - drawing.left, top - drawing.top}, men_radius());
    PictureContent shifted = content;
    shifted.layout = &placed;
    shifted.mark_scale = std::clamp(scale, 0.3, 1.0);

    const double legend_x = kMargin + (drawing.right - drawing.left) + kLegendGap;
    SvgPicture picture;
    picture.scale = scale;
    picture.width = std::ceil(width);
    picture.height = std::ceil(
        std::max(top + drawing.bottom - drawing.top, top + legend_height(rows)) + kMargin);

    std::string& out = picture.svg;
    open_svg(out, picture.width, picture.height,
             style.title.empty() ? picture_title(*content.network) : style.title);
    if (!style.title.empty()) {
        out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
        text_element(out, "title", kMargin, kMargin + kTitleTextSize, kTitleTextSize, "start",
                     style.title);
        out += "</g>\n";
    }
    draw_links(out, shifted);
    draw_taxa(out, shifted);
    // The texts are placed anew at the shifted centres, and drawn on top.
    std::vector<LinkText> texts = place_link_texts(shifted);
    if (content.text_moves != nullptr)
        for (LinkText& t : texts) {
            const int kind = t.kind == LinkText::Kind::isogg_label ? 0 : 1;
            const auto it = content.text_moves->find({t.link, kind});
            if (it == content.text_moves->end())
                continue;
            const Point d = it->second;
            t.anchor = {t.anchor.x + d.x, t.anchor.y + d.y};
            t.box = {t.box.left + d.x, t.box.top + d.y, t.box.right + d.x, t.box.bottom + d.y};
            t.leader = true;
        }
    draw_link_texts(out, shifted, texts);
    draw_legend(out, rows, legend_x, top);
    out += "</svg>\n";
    return picture;
}

}  // namespace brenn::draw
