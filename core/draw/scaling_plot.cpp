#include "draw/scaling_plot.h"

#include <algorithm>
#include <cmath>

#include "draw/label_placement.h"
#include "draw/legend_palette.h"
#include "draw/palette.h"
#include "draw/svg_writer.h"

namespace brenn::draw {

namespace {

constexpr double kMargin = 16;
constexpr double kTitleSize = 14;
constexpr double kTitleHeight = 30;
constexpr double kPlotSide = 440;
constexpr double kMinSide = 200;
constexpr double kPad = 40;  // inside the frame, so names at the edge stay inside
constexpr double kAxisSize = 11;
constexpr double kNameSize = 9;
constexpr double kPointRadius = 4;
constexpr double kLegendSize = 11;
constexpr double kLegendRow = 15;
constexpr double kLegendGap = 24;

std::string percent_text(double share) {
    std::string out;
    append_number(out, std::round(1000 * share) / 10);
    return out + "%";
}

Box point_box(Point p) {
    return {p.x - kPointRadius, p.y - kPointRadius, p.x + kPointRadius, p.y + kPointRadius};
}

}  // namespace

SvgPicture draw_scaling_plot(const ScalingPoints& points, std::string_view title) {
    const stats::Scaling& s = points.scaling;
    const std::size_t n = points.names.size();
    std::vector<std::string> groups;  // in first-seen order
    std::vector<std::size_t> group_of(n, 0);
    for (std::size_t i = 0; i < n && !points.supergroups.empty(); ++i) {
        auto it = std::find(groups.begin(), groups.end(), points.supergroups[i]);
        group_of[i] = static_cast<std::size_t>(it - groups.begin());
        if (it == groups.end())
            groups.push_back(points.supergroups[i]);
    }
    const std::map<std::string, std::string> colour_of = colours_by_name(groups);
    // One scale for both axes, so that distances on the plot are the scaling's own.
    const auto [min1, max1] = std::minmax_element(s.axis1.begin(), s.axis1.end());
    const auto [min2, max2] = std::minmax_element(s.axis2.begin(), s.axis2.end());
    // The frame fits the points: the longer span takes kPlotSide, the other as much as the
    // common scale gives it (at least kMinSide).
    const double span = std::max({*max1 - *min1, *max2 - *min2, 1e-12});
    const double scale = (kPlotSide - 2 * kPad) / span;
    const double plot_w = std::max(kMinSide, (*max1 - *min1) * scale + 2 * kPad);
    const double plot_h = std::max(kMinSide, (*max2 - *min2) * scale + 2 * kPad);
    const double left = kMargin + kAxisSize + 10, top = kMargin + kTitleHeight;
    const double mid1 = (*min1 + *max1) / 2, mid2 = (*min2 + *max2) / 2;
    auto at = [&](std::size_t i) {
        return Point{left + plot_w / 2 + (s.axis1[i] - mid1) * scale,
                     top + plot_h / 2 - (s.axis2[i] - mid2) * scale};
    };

    const double legend_x = left + plot_w + kLegendGap;
    double legend_w = text_width("Supergroups", kLegendSize);
    for (const std::string& g : groups)
        legend_w = std::max(legend_w, kLegendSize + 5 + text_width(g, kLegendSize));
    SvgPicture picture;
    picture.width = std::ceil(std::max(groups.empty() ? left + plot_w : legend_x + legend_w,
                                       kMargin + text_width(title, kTitleSize)) +
                              kMargin);
    picture.height = std::ceil(
        std::max(top + plot_h + kAxisSize + 14,
                 top + kLegendSize + kLegendRow * static_cast<double>(groups.size() + 1)) +
        kMargin);

    std::string& out = picture.svg;
    open_svg(out, picture.width, picture.height, title);
    out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
    text_element(out, "title", kMargin, kMargin + kTitleSize, kTitleSize, "start", title);
    out += "<rect class=\"frame\"";
    attr(out, "x", left);
    attr(out, "y", top);
    attr(out, "width", plot_w);
    attr(out, "height", plot_h);
    out += " fill=\"none\" stroke=\"#888888\" stroke-width=\"0.8\"/>\n";
    text_element(out, "axis", left + plot_w / 2, top + plot_h + kAxisSize + 8, kAxisSize, "middle",
                 "Axis 1 (" + percent_text(s.share1) + ")");
    const double ax = kMargin + kAxisSize, ay = top + plot_h / 2;
    out += "<text class=\"axis\"";
    attr(out, "x", ax);
    attr(out, "y", ay);
    attr(out, "font-size", kAxisSize);
    attr(out, "text-anchor", "middle");
    out += " transform=\"rotate(-90 ";
    append_number(out, ax);
    out += ' ';
    append_number(out, ay);
    out += ")\">Axis 2 (" + percent_text(s.share2) + ")</text>\n";

    std::vector<Box> taken;
    for (std::size_t i = 0; i < n; ++i)
        taken.push_back(point_box(at(i)));
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = at(i);
        const double w = text_width(points.names[i], kNameSize), h = kNameSize;
        const double gap = kPointRadius + 3;
        // Right, left, above, below: the anchor of the text's start and the box it covers.
        const Box spots[] = {{p.x + gap, p.y - h / 2, p.x + gap + w, p.y + h / 2},
                             {p.x - gap - w, p.y - h / 2, p.x - gap, p.y + h / 2},
                             {p.x - w / 2, p.y - gap - h, p.x + w / 2, p.y - gap},
                             {p.x - w / 2, p.y + gap, p.x + w / 2, p.y + gap + h}};
        const Box* chosen = &spots[0];
        for (const Box& b : spots) {
            bool free = true;
            for (std::size_t k = 0; k < taken.size() && free; ++k)
                free = k == i || !overlaps(b, taken[k]);
            if (free) {
                chosen = &b;
                break;
            }
        }
        taken.push_back(*chosen);
        text_element(out, "name", chosen->left, chosen->bottom - 1.5, kNameSize, "start",
                     points.names[i]);
    }
    out += "</g>\n<g stroke=\"#222222\" stroke-width=\"0.6\">\n";
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = at(i);
        out += "<circle class=\"population\"";
        attr(out, "cx", p.x);
        attr(out, "cy", p.y);
        attr(out, "r", kPointRadius);
        attr(out, "fill",
             groups.empty() ? std::string_view("#000000")
                            : std::string_view(colour_of.at(groups[group_of[i]])));
        attr(out, "data-population", points.names[i]);
        if (!groups.empty())
            attr(out, "data-supergroup", points.supergroups[i]);
        out += "/>\n";
    }
    out += "</g>\n";
    if (!groups.empty()) {
        out += "<g font-family=\"Liberation Sans\" fill=\"#000000\">\n";
        double row = top + kLegendSize;
        text_element(out, "legend-heading", legend_x, row, kLegendSize, "start", "Supergroups");
        for (std::size_t g = 0; g < groups.size(); ++g) {
            row += kLegendRow;
            out += "<circle class=\"swatch\"";
            attr(out, "cx", legend_x + kLegendSize / 2);
            attr(out, "cy", row - kLegendSize / 2 + 1);
            attr(out, "r", kPointRadius);
            attr(out, "fill", colour_of.at(groups[g]));
            attr(out, "stroke", kOutlineColour);
            attr(out, "stroke-width", 0.5);
            out += "/>\n";
            text_element(out, "legend", legend_x + kLegendSize + 5, row, kLegendSize, "start",
                         groups[g]);
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return picture;
}

}  // namespace brenn::draw
