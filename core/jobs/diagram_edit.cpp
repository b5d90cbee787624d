#include "jobs/diagram_edit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "common/text_file.h"
#include "common/text_writer.h"
#include "jobs/draw_job.h"

namespace brenn {

JobStatus DiagramEdit::open(const std::string& fdi_path) {
    std::string text;
    if (JobStatus st = read_text_file(fdi_path, text,
                                      {.cannot_open = "the FDI file cannot be opened",
                                       .cannot_read = "the FDI file cannot be read"});
        !st.succeeded())
        return st;
    FdiDiagram diagram;
    if (JobStatus st = parse_fdi_diagram(text, fdi_path, diagram); !st.succeeded())
        return st;
    path_ = fdi_path;
    text_ = std::move(text);
    diagram_ = std::move(diagram);
    x_.clear();
    y_.clear();
    for (const FdiTaxon& t : diagram_.taxa) {
        x_.push_back(static_cast<double>(t.x));
        y_.push_back(static_cast<double>(t.y));
    }
    changed_ = false;
    return JobStatus::ok();
}

draw::SvgPicture DiagramEdit::draw(const draw::PictureStyle& style) {
    for (std::size_t t = 0; t < diagram_.taxa.size(); ++t) {
        diagram_.taxa[t].x = std::lround(x_[t]);
        diagram_.taxa[t].y = std::lround(y_[t]);
    }
    const std::string stem = std::filesystem::path(path_).stem().string();
    const mjn::Network net = diagram_network(diagram_, stem);
    const draw::Layout layout = diagram_layout(diagram_, net);
    const draw::TaxonPies pies = diagram_pies(diagram_, net);
    draw::SvgPicture picture = draw::draw_svg({&net, &layout, &pies, nullptr, style});
    scale_ = picture.scale;
    return picture;
}

std::optional<std::size_t> DiagramEdit::taxon_named(const std::string& name) const {
    for (std::size_t t = 0; t < diagram_.taxa.size(); ++t)
        if (diagram_.taxa[t].name == name)
            return t;
    return std::nullopt;
}

void DiagramEdit::move_taxon(std::size_t t, double dx, double dy) {
    if (t >= x_.size() || scale_ <= 0)
        return;
    x_[t] += dx / scale_;
    y_[t] += dy / scale_;
    changed_ = true;
}

void DiagramEdit::centre(double& cx, double& cy) const {
    const auto [min_x, max_x] = std::minmax_element(x_.begin(), x_.end());
    const auto [min_y, max_y] = std::minmax_element(y_.begin(), y_.end());
    cx = x_.empty() ? 0 : (*min_x + *max_x) / 2;
    cy = y_.empty() ? 0 : (*min_y + *max_y) / 2;
}

void DiagramEdit::rotate(double degrees) {
    double cx = 0, cy = 0;
    centre(cx, cy);
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    for (std::size_t t = 0; t < x_.size(); ++t) {
        const double dx = x_[t] - cx, dy = y_[t] - cy;
        x_[t] = cx + c * dx - s * dy;
        y_[t] = cy + s * dx + c * dy;
    }
    changed_ = true;
}

void DiagramEdit::mirror() {
    double cx = 0, cy = 0;
    centre(cx, cy);
    for (double& x : x_)
        x = 2 * cx - x;
    changed_ = true;
}

JobStatus DiagramEdit::save_layout() {
    std::vector<FdiPlace> places;
    places.reserve(x_.size());
    for (std::size_t t = 0; t < x_.size(); ++t)
        places.push_back({std::lround(x_[t]), std::lround(y_[t])});
    const std::string text = fdi_with_places(text_, places);
    TextWriter out;
    if (!out.open(path_))
        return JobStatus::cannot_open(path_, "cannot be opened for writing");
    out.write(text);
    if (!out.close())
        return JobStatus::cannot_write(path_, "could not be written completely");
    text_ = text;
    changed_ = false;
    return JobStatus::ok();
}

}  // namespace brenn
