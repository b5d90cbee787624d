#include "draw/contact_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

#include "common/xml_text.h"
#include "draw/label_placement.h"
#include "draw/legend_palette.h"
#include "draw/palette.h"
#include "draw/taxon_pies.h"

namespace brenn::draw {

namespace {

constexpr double kMargin = 16;
constexpr double kGap = 12;
constexpr double kTitleSize = 16;
constexpr double kTitleHeight = 34;
constexpr double kLegendSize = 11;
constexpr double kLegendRow = 15;

// Two decimals at most, the same bytes in every locale.
std::string number(double value) {
    char buffer[32];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::abs(value) < 0.005 ? 0.0 : value,
                      std::chars_format::fixed, 2);
    std::string text(buffer, end);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The groups of every panel, sorted by name, with their men over the sheet.
struct SheetGroups {
    std::vector<std::string> names;
    std::vector<std::size_t> men;
    std::vector<std::string> colours;  // one per name, as every panel's pies take them
    std::size_t ungrouped = 0;
    std::string heading;
    std::string ungrouped_label;
};

const std::map<std::string, std::string> kNoUserColours;

std::string supergroup_of(const SampleGroups& groups, const std::string& group) {
    const auto it = groups.supergroup_of.find(group);
    return it == groups.supergroup_of.end() ? std::string() : it->second;
}

// A panel's pies with its groups numbered as the sheet numbers them.
TaxonPies sheet_pies(const mjn::Network& network, const SampleGroups* colours,
                     const std::map<std::string, std::size_t>& index,
                     const std::vector<std::string>& sheet_colours) {
    TaxonPies pies = compose_pies(network, colours);
    for (std::vector<Slice>& pie : pies.pies)
        for (Slice& s : pie)
            if (s.group != kUngrouped)
                s.group = index.at(pies.groups[s.group]);
    std::vector<std::string> names(index.size());
    for (const auto& [name, g] : index)
        names[g] = name;
    pies.groups = std::move(names);
    pies.colours = sheet_colours;
    pies.families.clear();
    return pies;
}

// The picture's inside, without the XML declaration and the outer <svg> element. Its taxa
// are renamed ("panel-taxon", "panel-median"): their centres are the panel's own, so the
// picture index (picture_index.h), which reads a picture's taxa where they stand, leaves the
// sheet's out rather than place them wrongly.
std::string inside_of(const std::string& svg) {
    const std::size_t open = svg.find("<svg");
    const std::size_t start = svg.find('>', open) + 1;
    const std::size_t end = svg.rfind("</svg>");
    std::string inside = svg.substr(start, end - start);
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{
                                       "<circle class=\"taxon\"", "<circle class=\"panel-taxon\""},
                                   {"<circle class=\"median\"", "<circle class=\"panel-median\""}})
        for (std::size_t at = 0; (at = inside.find(from, at)) != std::string::npos; at += to.size())
            inside.replace(at, from.size(), to);
    return inside;
}

void text(std::string& out, double x, double y, double size, std::string_view content) {
    out +=
        "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(size) + "\">";
    append_xml_escaped(out, content);
    out += "</text>\n";
}

double legend_width(const SheetGroups& g) {
    double w = text_width(g.heading, kLegendSize);
    for (std::size_t k = 0; k < g.names.size(); ++k)
        w = std::max(w, kLegendSize + 5 +
                            text_width(g.names[k] + ' ' + std::to_string(g.men[k]), kLegendSize));
    if (g.ungrouped > 0)
        w = std::max(
            w, kLegendSize + 5 +
                   text_width(g.ungrouped_label + ' ' + std::to_string(g.ungrouped), kLegendSize));
    return w;
}

void draw_legend(std::string& out, const SheetGroups& g, double x, double y) {
    out += "<g class=\"sheet-legend\" font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    double row = y + kLegendSize;
    text(out, x, row, kLegendSize, g.heading);
    const auto entry = [&](std::string_view colour, const std::string& label) {
        row += kLegendRow;
        out += "<rect class=\"swatch\" x=\"" + number(x) + "\" y=\"" +
               number(row - kLegendSize + 1) + "\" width=\"" + number(kLegendSize) +
               "\" height=\"" + number(kLegendSize) + "\" fill=\"" + std::string(colour) +
               "\" stroke=\"" + std::string(kOutlineColour) + "\" stroke-width=\"0.5\"/>\n";
        text(out, x + kLegendSize + 5, row, kLegendSize, label);
    };
    for (std::size_t k = 0; k < g.names.size(); ++k)
        entry(g.colours[k], g.names[k] + ' ' + std::to_string(g.men[k]));
    if (g.ungrouped > 0)
        entry(kUngroupedColour, g.ungrouped_label + ' ' + std::to_string(g.ungrouped));
    out += "</g>\n";
}

}  // namespace

double sheet_scale(const std::vector<SvgPicture>&) {
    return 1.0;
}

SvgPicture draw_contact_sheet(const std::vector<SheetPanel>& panels, const SampleGroups* colours,
                              const std::string& title) {
    SheetGroups groups;
    std::map<std::string, std::size_t> men_of;
    for (const SheetPanel& p : panels) {
        const TaxonPies pies = compose_pies(*p.network, colours);
        for (std::size_t g = 0; g < pies.groups.size(); ++g)
            men_of[pies.groups[g]] += pies.group_men[g];
        groups.ungrouped += pies.has_groups() ? pies.ungrouped_men : 0;
        groups.heading = pies.heading;
        groups.ungrouped_label = pies.ungrouped_label;
    }
    std::map<std::string, std::size_t> index;
    for (const auto& [name, men] : men_of) {
        index[name] = groups.names.size();
        groups.names.push_back(name);
        groups.men.push_back(men);
    }
    // The sheet's colours, chosen over the groups of every panel as one legend chooses them.
    std::vector<LegendEntry> entries;
    for (const std::string& name : groups.names)
        entries.push_back({name, colours ? supergroup_of(*colours, name) : std::string()});
    groups.colours = legend_colours(entries, colours ? colours->colour_of : kNoUserColours);

    std::vector<SvgPicture> pictures;
    pictures.reserve(panels.size());
    for (const SheetPanel& p : panels) {
        const TaxonPies pies = sheet_pies(*p.network, colours, index, groups.colours);
        PictureContent content;
        content.network = p.network;
        content.layout = p.layout;
        content.pies = &pies;
        content.link_labels = p.link_labels.empty() ? nullptr : &p.link_labels;
        content.legend = false;
        pictures.push_back(draw_svg(content));
    }
    const double scale = sheet_scale(pictures);

    // Rows as wide as the widest panel or as a square sheet of all of them, whichever is wider.
    double area = 0;
    double widest = 0;
    for (const SvgPicture& p : pictures) {
        area += p.width * scale * p.height * scale;
        widest = std::max(widest, p.width * scale);
    }
    const double row_width = std::max(widest, std::sqrt(area) * 1.2);
    struct Place {
        double x, y;
    };
    std::vector<Place> places;
    double x = kMargin, y = kMargin + kTitleHeight, row_height = 0, right = 0;
    for (const SvgPicture& p : pictures) {
        const double w = p.width * scale;
        if (x > kMargin && x + w > kMargin + row_width) {
            x = kMargin;
            y += row_height + kGap;
            row_height = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        right = std::max(right, x - kGap);
        row_height = std::max(row_height, p.height * scale);
    }
    const double bottom = y + row_height;
    const bool legend = !groups.heading.empty();
    const double legend_x = right + 2 * kGap;
    const double legend_height =
        kLegendSize +
        kLegendRow * static_cast<double>(groups.names.size() + (groups.ungrouped > 0));

    SvgPicture sheet;
    sheet.width = std::ceil(std::max(legend ? legend_x + legend_width(groups) : right,
                                     kMargin + text_width(title, kTitleSize)) +
                            kMargin);
    sheet.height = std::ceil(
        std::max(bottom, legend ? kMargin + kTitleHeight + legend_height : 0.0) + kMargin);
    std::string& out = sheet.svg;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           number(sheet.width) + "\" height=\"" + number(sheet.height) + "\" viewBox=\"0 0 " +
           number(sheet.width) + " " + number(sheet.height) + "\">\n<title>";
    append_xml_escaped(out, title);
    out += "</title>\n<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + number(sheet.width) +
           "\" height=\"" + number(sheet.height) + "\" fill=\"#FFFFFF\"/>\n";
    out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    text(out, kMargin, kMargin + kTitleSize, kTitleSize, title);
    out += "</g>\n";
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        out += "<g class=\"panel\" transform=\"translate(" + number(places[k].x) + " " +
               number(places[k].y) + ") scale(" + number(scale) + ")\">\n";
        out += "<rect x=\"0\" y=\"0\" width=\"" + number(pictures[k].width) + "\" height=\"" +
               number(pictures[k].height) + "\" fill=\"none\" stroke=\"#CCCCCC\"/>\n";
        out += inside_of(pictures[k].svg);
        out += "</g>\n";
    }
    if (legend)
        draw_legend(out, groups, legend_x, kMargin + kTitleHeight);
    out += "</svg>\n";
    return sheet;
}

}  // namespace brenn::draw
