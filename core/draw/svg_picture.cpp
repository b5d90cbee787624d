#include "draw/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "common/xml_text.h"
#include "draw/label_placement.h"
#include "draw/palette.h"

namespace brenn::draw {

namespace {

constexpr double kMargin = 16;
constexpr double kTitleSize = 14;
constexpr double kTitleHeight = 30;
constexpr double kLegendSize = 11;
constexpr double kLegendRow = 15;
constexpr double kLegendGap = 28;
constexpr double kTickSpacing = 4;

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

// The texts beside the links; the ISOGG labels sit on a pale ground that keeps them legible
// over links.
void draw_link_texts(std::string& o, const std::vector<LinkText>& texts) {
    o += "<g font-family=\"Liberation Sans\" fill=\"";
    o += kLabelColour;
    o += "\">\n";
    for (const LinkText& t : texts) {
        if (t.kind == LinkText::Kind::isogg_label) {
            o += "<rect class=\"label-ground\"";
            attr(o, "x", t.box.left);
            attr(o, "y", t.box.top);
            attr(o, "width", t.box.right - t.box.left);
            attr(o, "height", t.box.bottom - t.box.top);
            o += " fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>\n";
        }
        text_element(o, t.kind == LinkText::Kind::isogg_label ? "marker" : "count", t.anchor.x,
                     t.anchor.y, kLinkTextSize, "middle", t.text);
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
        entry(pies.colours[g], pies.groups[g] + ' ' + std::to_string(pies.group_men[g]));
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
    for (const LinkText& t : place_link_texts(content))
        drawing.include(t.box);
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
    // The texts are placed anew at the shifted centres, and drawn on top: a label stays
    // legible where it meets a circle.
    draw_link_texts(out, place_link_texts(shifted));
    draw_legend(out, *content.pies, legend_x, top);
    out += "</svg>\n";
    return picture;
}

}  // namespace brenn::draw
