#include "draw/frequency_chart.h"

#include <algorithm>
#include <cmath>

#include "common/xml_text.h"
#include "draw/label_placement.h"
#include "draw/legend_palette.h"
#include "draw/palette.h"
#include "draw/svg_writer.h"
#include "haplogroups/haplogroup_levels.h"

namespace brenn::draw {

namespace {

constexpr double kMargin = 16;
constexpr double kTitleSize = 14;
constexpr double kTitleHeight = 30;
constexpr double kAxisWidth = 40;
constexpr double kBarWidth = 16;
constexpr double kBarGap = 5;
constexpr double kLevelGap = 18;
constexpr double kPlotHeight = 320;
constexpr double kNameSize = 10;
constexpr double kLegendSize = 11;
constexpr double kLegendRow = 15;
constexpr double kLegendGap = 24;

std::string_view label_colour(const std::string& label,
                              const std::map<std::string, std::string>& colour_of) {
    return label == kUnassigned ? kUngroupedColour : std::string_view(colour_of.at(label));
}

}  // namespace

SvgPicture draw_frequency_chart(const stats::FrequencyTable& table, std::string_view title) {
    std::vector<std::string> named;
    for (const std::string& label : table.labels)
        if (label != kUnassigned)
            named.push_back(label);
    const std::map<std::string, std::string> colour_of = colours_by_name(named);
    // Where each bar stands: a gap wherever the level changes.
    std::vector<double> bar_x;
    double x = kMargin + kAxisWidth;
    double longest_name = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (r > 0 && table.rows[r].level != table.rows[r - 1].level)
            x += kLevelGap;
        bar_x.push_back(x);
        x += kBarWidth + kBarGap;
        longest_name = std::max(longest_name, text_width(table.rows[r].group, kNameSize));
    }
    const double plot_top = kMargin + kTitleHeight;
    const double plot_bottom = plot_top + kPlotHeight;
    const double legend_x = x + kLegendGap;
    double legend_w = text_width("Haplogroups", kLegendSize);
    for (const std::string& label : table.labels)
        legend_w = std::max(legend_w, kLegendSize + 5 + text_width(label, kLegendSize));
    SvgPicture picture;
    picture.width =
        std::ceil(std::max(legend_x + legend_w, kMargin + text_width(title, kTitleSize)) + kMargin);
    const double legend_h = kLegendSize + kLegendRow * static_cast<double>(table.labels.size() + 1);
    picture.height =
        std::ceil(std::max(plot_bottom + 8 + longest_name, plot_top + legend_h) + kMargin);

    std::string& out = picture.svg;
    open_svg(out, picture.width, picture.height, title);
    out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    text_element(out, "title", kMargin, kMargin + kTitleSize, kTitleSize, "start", title);
    // The percent axis, with a faint line across the plot at every quarter.
    for (int q = 0; q <= 4; ++q) {
        const double y = plot_bottom - kPlotHeight * q / 4.0;
        out += "<line class=\"grid\"";
        attr(out, "x1", kMargin + kAxisWidth - 4);
        attr(out, "y1", y);
        attr(out, "x2", x - kBarGap);
        attr(out, "y2", y);
        out += " stroke=\"#DDDDDD\" stroke-width=\"0.6\"/>\n";
        text_element(out, "axis", kMargin + kAxisWidth - 7, y + 3.5, kNameSize, "end",
                     std::to_string(25 * q) + "%");
    }
    out += "</g>\n<g stroke=\"#FFFFFF\" stroke-width=\"0.3\">\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const stats::FrequencyRow& row = table.rows[r];
        double top = plot_top;
        for (std::size_t k = 0; k < row.counts.size(); ++k) {
            if (row.counts[k] == 0)
                continue;
            const double h =
                kPlotHeight * static_cast<double>(row.counts[k]) / static_cast<double>(row.men);
            out += "<rect class=\"share\"";
            attr(out, "x", bar_x[r]);
            attr(out, "y", top);
            attr(out, "width", kBarWidth);
            attr(out, "height", h);
            attr(out, "fill", label_colour(table.labels[k], colour_of));
            attr(out, "data-row", row.group);
            attr(out, "data-haplogroup", table.labels[k]);
            attr(out, "data-men", std::to_string(row.counts[k]));
            out += "/>\n";
            top += h;
        }
    }
    out += "</g>\n<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    // Row names read upwards from below each bar.
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const double cx = bar_x[r] + kBarWidth / 2 + kNameSize / 3;
        const double cy = plot_bottom + 6;
        out += "<text class=\"row-name\"";
        attr(out, "x", cx);
        attr(out, "y", cy);
        attr(out, "font-size", kNameSize);
        attr(out, "text-anchor", "end");
        out += " transform=\"rotate(-90 ";
        append_number(out, cx);
        out += ' ';
        append_number(out, cy);
        out += ")\">";
        append_xml_escaped(out, table.rows[r].group);
        out += "</text>\n";
    }
    double row_y = plot_top + kLegendSize;
    text_element(out, "legend-heading", legend_x, row_y, kLegendSize, "start", "Haplogroups");
    // The legend lists the haplogroups in the order the bars stack them, from the top.
    for (std::size_t k = 0; k < table.labels.size(); ++k) {
        row_y += kLegendRow;
        out += "<rect class=\"swatch\"";
        attr(out, "x", legend_x);
        attr(out, "y", row_y - kLegendSize + 1);
        attr(out, "width", kLegendSize);
        attr(out, "height", kLegendSize);
        attr(out, "fill", label_colour(table.labels[k], colour_of));
        attr(out, "stroke", kOutlineColour);
        attr(out, "stroke-width", 0.5);
        out += "/>\n";
        text_element(out, "legend", legend_x + kLegendSize + 5, row_y, kLegendSize, "start",
                     table.labels[k]);
    }
    out += "</g>\n</svg>\n";
    return picture;
}

}  // namespace brenn::draw
