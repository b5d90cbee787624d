#include "jobs/diagram_edit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

#include "common/staged_outputs.h"
#include "common/text_file.h"
#include "common/text_writer.h"
#include "draw/taxon_pies.h"
#include "formats/groups_file.h"
#include "jobs/draw_job.h"

namespace brenn {

JobStatus DiagramEdit::open(const std::string& fdi_path, const std::string& groups_path) {
    std::string text;
    if (JobStatus st = read_text_file(fdi_path, text,
                                      {.cannot_open = "the FDI file cannot be opened",
                                       .cannot_read = "the FDI file cannot be read"});
        !st.succeeded())
        return st;
    FdiDiagram diagram;
    if (JobStatus st = parse_fdi_diagram(text, fdi_path, diagram); !st.succeeded())
        return st;
    const std::filesystem::path fdi(fdi_path);
    const std::string stem = fdi.stem().string();
    mjn::Network network = diagram_network(diagram, stem);
    std::optional<draw::SampleGroups> groups;
    if (!groups_path.empty()) {
        mjn::GroupsTable table;
        if (JobStatus st = mjn::read_groups(groups_path, table); !st.succeeded())
            return st;
        std::vector<std::pair<std::string, std::vector<std::string>>> rows;
        const std::string haplotypes = (fdi.parent_path() / (stem + "_haplotypes.tsv")).string();
        if (JobStatus st = read_haplotype_samples(haplotypes, rows); !st.succeeded())
            return st;
        for (auto& [name, samples] : rows)
            for (mjn::Taxon& t : network.taxa)
                if (t.name == name) {
                    t.samples = std::move(samples);
                    break;  // a diagram names each taxon once
                }
        groups = draw::population_groups(std::move(table));
    }
    path_ = fdi_path;
    text_ = std::move(text);
    diagram_ = std::move(diagram);
    network_ = std::move(network);
    groups_ = std::move(groups);
    colours_.clear();
    legend_.clear();
    text_moves_.clear();
    // The texts moved before, when a side file lies beside the diagram.
    if (std::string moves; std::filesystem::exists(labels_path())) {
        if (JobStatus st = read_text_file(labels_path(), moves); !st.succeeded())
            return st;
        if (JobStatus st = parse_label_offsets(moves, labels_path(), text_moves_); !st.succeeded())
            return st;
    }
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
    const draw::Layout layout = diagram_layout(diagram_, network_);
    draw::TaxonPies pies;
    if (groups_) {
        groups_->colour_of = colours_;
        pies = draw::compose_pies(network_, &*groups_);
    } else {
        pies = diagram_pies(diagram_, network_);
        for (std::size_t g = 0; g < pies.groups.size(); ++g)
            if (auto it = colours_.find(pies.groups[g]); it != colours_.end())
                pies.colours[g] = it->second;
    }
    legend_ = pies.groups;
    std::map<std::pair<std::size_t, int>, draw::Point> moves;
    for (const auto& [key, offset] : text_moves_)
        moves[key] = {offset.dx, offset.dy};
    draw::PictureContent content{
        .network = &network_, .layout = &layout, .pies = &pies, .style = style};
    content.text_moves = &moves;
    draw::SvgPicture picture = draw::draw_svg(content);
    scale_ = picture.scale;
    return picture;
}

void DiagramEdit::move_text(std::size_t link, int kind, double dx, double dy) {
    LabelOffset& o = text_moves_[{link, kind}];
    o.dx += dx;
    o.dy += dy;
    changed_ = true;
}

std::string DiagramEdit::labels_path() const {
    const std::filesystem::path fdi(path_);
    return (fdi.parent_path() / (fdi.stem().string() + "_labels.tsv")).string();
}

namespace {

// The diagram file is the user's own: its new text goes under a temporary name and replaces
// it only when every file of the save is complete, so a save that fails leaves it as it was.
JobStatus write_files(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& [path, text] : files)
        paths.push_back(path);
    StagedOutputs staged(paths);
    JobStatus status = staged.check({});
    std::vector<std::string> written;
    for (const auto& [path, text] : files) {
        if (!status.succeeded())
            break;
        status = write_whole_file(staged.path(path), text);
        if (status.succeeded())
            written.push_back(path);
    }
    return staged.finish(std::move(status), written);
}

}  // namespace

void DiagramEdit::set_colour(const std::string& entry, const std::string& hex) {
    colours_[entry] = hex;
}

std::string DiagramEdit::colours_path() const {
    const std::filesystem::path fdi(path_);
    return (fdi.parent_path() / (fdi.stem().string() + "_colours.txt")).string();
}

JobStatus DiagramEdit::save_colours(const std::string& path) const {
    return write_files({{path, colour_table_text(colours_)}});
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
    std::string text = fdi_with_places(text_, places);
    std::vector<std::pair<std::string, std::string>> files = {{path_, text}};
    if (!text_moves_.empty())
        files.emplace_back(labels_path(), label_offsets_text(text_moves_));
    if (JobStatus st = write_files(files); !st.succeeded())
        return st;
    text_ = std::move(text);
    changed_ = false;
    return JobStatus::ok();
}

}  // namespace brenn
