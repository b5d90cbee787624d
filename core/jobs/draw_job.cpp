#include "jobs/draw_job.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "common/fields.h"
#include "common/job_steps.h"
#include "common/line_chunks.h"
#include "common/staged_outputs.h"
#include "common/text_file.h"
#include "common/text_writer.h"
#include "draw/layout.h"
#include "draw/link_labels.h"
#include "draw/raster_files.h"
#include "draw/taxon_pies.h"
#include "formats/fdi_diagram.h"
#include "formats/groups_file.h"

namespace brenn {

// The diagram as a network: taxa, links, and one character per distinct mutation name.
mjn::Network diagram_network(const FdiDiagram& diagram, const std::string& name) {
    mjn::Network net;
    net.name = name;
    for (const FdiTaxon& t : diagram.taxa)
        net.taxa.push_back({t.name, t.frequency == 0, t.frequency, {}, {}});
    std::map<std::string, std::size_t> character_of;
    for (const FdiLink& l : diagram.links) {
        mjn::Link link{l.taxon1, l.taxon2, {}};
        for (const std::string& m : l.mutations) {
            auto [it, fresh] = character_of.try_emplace(m, net.characters.size());
            if (fresh)
                net.characters.push_back({m, net.characters.size(), 10});
            link.characters.push_back(it->second);
        }
        std::sort(link.characters.begin(), link.characters.end());
        net.links.push_back(std::move(link));
    }
    return net;
}

// The diagram's coordinates, moved so that every circle lies within the layout's box.
draw::Layout diagram_layout(const FdiDiagram& diagram, const mjn::Network& net) {
    draw::Layout layout;
    for (std::size_t t = 0; t < net.taxa.size(); ++t) {
        layout.centres.push_back(
            {static_cast<double>(diagram.taxa[t].x), static_cast<double>(diagram.taxa[t].y)});
        layout.radii.push_back(draw::taxon_radius(net.taxa[t]));
    }
    draw::fit_to_circles(layout);
    return layout;
}

// Pies from the diagram's own colours: a legend entry per colour, named by its hex code,
// when the observed taxa carry more than one.
draw::TaxonPies diagram_pies(const FdiDiagram& diagram, const mjn::Network& net) {
    draw::TaxonPies pies;
    pies.pies.resize(net.taxa.size());
    std::set<std::string> colours;
    for (const FdiTaxon& t : diagram.taxa)
        if (t.frequency > 0)
            for (const FdiSlice& s : t.pie)
                colours.insert(fdi_colour_hex(s.colour));
    if (colours.size() < 2) {
        for (std::size_t t = 0; t < net.taxa.size(); ++t)
            if (!net.taxa[t].median)
                pies.pies[t].push_back({draw::kUngrouped, net.taxa[t].frequency});
        return pies;
    }
    pies.heading = "Colours";
    pies.ungrouped_label = "no colour";
    std::map<std::string, std::size_t> index;
    for (const std::string& c : colours) {
        index[c] = pies.groups.size();
        pies.groups.push_back(c);
        pies.colours.push_back(c);
        pies.group_men.push_back(0);
    }
    for (std::size_t t = 0; t < net.taxa.size(); ++t) {
        if (net.taxa[t].median)
            continue;
        for (const FdiSlice& s : diagram.taxa[t].pie) {
            if (s.frequency == 0)
                continue;
            const std::size_t g = index[fdi_colour_hex(s.colour)];
            pies.pies[t].push_back({g, s.frequency});
            pies.group_men[g] += s.frequency;
        }
    }
    return pies;
}

namespace {}  // namespace

JobStatus read_haplotype_samples(
    const std::string& path, std::vector<std::pair<std::string, std::vector<std::string>>>& rows) {
    rows.clear();
    std::string text;
    if (JobStatus st = read_text_file(path, text,
                                      {.cannot_open = "the haplotype table cannot "
                                                      "be opened (build-network "
                                                      "writes it beside the FDI)"});
        !st.succeeded())
        return st;
    ChunkLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields, samples;
    while (lines.next(line)) {
        if (lines.line_number() == 1)
            continue;
        split_char(line, '\t', false, fields);
        if (fields.size() == 1 && trim_blanks(fields[0]).empty())
            continue;
        if (fields.size() < 3)
            return JobStatus::malformed(path, "expected taxon, frequency and samples",
                                        lines.line_number());
        auto& row = rows.emplace_back(std::string(fields[0]), std::vector<std::string>{});
        split_char(fields[2], ',', true, samples);
        for (std::string_view s : samples)
            row.second.emplace_back(trim_blanks(s));
    }
    return JobStatus::ok();
}

namespace {

// The haplotype table that gives a groups file's men their taxa: the one given, else the
// build's table beside the diagram file.
std::string haplotypes_path_of(const DrawParams& params) {
    if (params.groups_path.empty() || !params.haplotypes_path.empty())
        return params.haplotypes_path;
    const std::filesystem::path fdi(params.fdi_path);
    return (fdi.parent_path() / (fdi.stem().string() + "_haplotypes.tsv")).string();
}

JobStatus draw_into(const DrawParams& params, DrawSummary& s, const StagedOutputs& staged,
                    const JobControl* control);

}  // namespace

JobStatus run_draw(const DrawParams& params, DrawSummary* summary, const JobControl* control) {
    DrawSummary local;
    DrawSummary& s = summary ? *summary : local;
    s = DrawSummary{};
    const std::filesystem::path dir(params.out_dir);
    const std::string stem = std::filesystem::path(params.fdi_path).stem().string();
    s.svg = (dir / (stem + ".svg")).string();
    s.png = (dir / (stem + ".png")).string();
    StagedOutputs staged({s.svg, s.png});
    staged.make_missing_folders();
    const draw::PictureOptions& po = params.picture_options;
    JobStatus status =
        staged.check({params.fdi_path, params.groups_path, haplotypes_path_of(params),
                      po.colours_file, po.run_log_file, po.isogg_file});
    if (status.succeeded())
        status = draw_into(params, s, staged, control);
    return staged.finish(std::move(status), s.files_written);
}

namespace {

JobStatus draw_into(const DrawParams& params, DrawSummary& s, const StagedOutputs& staged,
                    const JobControl* control) {
    JobSteps steps(control, s.files_written);
    steps.plan("Reading the diagram");
    steps.plan("Drawing the picture");
    steps.plan("Writing the files");

    if (!steps.begin_next())
        return steps.cancelled();
    FdiDiagram diagram;
    if (JobStatus st = read_fdi_diagram(params.fdi_path, diagram); !st.succeeded())
        return st;
    const std::filesystem::path fdi(params.fdi_path);
    const std::string stem = fdi.stem().string();
    mjn::Network net = diagram_network(diagram, stem);
    const draw::PictureOptions& po = params.picture_options;
    mjn::GroupsTable groups;
    if (!params.groups_path.empty()) {
        if (JobStatus st = mjn::read_groups(params.groups_path, groups); !st.succeeded())
            return st;
        const std::string haplotypes = haplotypes_path_of(params);
        std::vector<std::pair<std::string, std::vector<std::string>>> rows;
        if (JobStatus st = read_haplotype_samples(haplotypes, rows); !st.succeeded())
            return st;
        std::map<std::string, std::size_t> index;
        for (std::size_t t = 0; t < net.taxa.size(); ++t)
            index[net.taxa[t].name] = t;
        for (auto& [name, samples] : rows)
            if (auto it = index.find(name); it != index.end())
                net.taxa[it->second].samples = std::move(samples);
    }
    draw::PictureInputs inputs;
    if (JobStatus st = draw::load_picture_inputs(po, groups, params.groups_path, inputs);
        !st.succeeded())
        return st;

    if (!steps.begin_next())
        return steps.cancelled();
    const draw::Layout layout = diagram_layout(diagram, net);
    for (const mjn::Taxon& t : net.taxa)
        (t.median ? s.medians : s.taxa) += 1;
    s.links = net.links.size();
    draw::SvgPicture picture;
    if (params.groups_path.empty() && !inputs.colours) {
        const draw::TaxonPies pies = diagram_pies(diagram, net);
        std::vector<std::string> labels;
        if (inputs.run_log && inputs.isogg)
            labels = draw::label_links(net, *inputs.run_log, *inputs.isogg);
        picture = draw::draw_svg({.network = &net,
                                  .layout = &layout,
                                  .pies = &pies,
                                  .link_labels = labels.empty() ? nullptr : &labels,
                                  .style = po.style});
        s.picture.colour_heading = pies.heading;
        s.picture.groups = pies.groups.size();
    } else {
        picture = draw::make_picture(net, layout, inputs, po.style, s.picture);
    }

    if (!steps.begin_next())
        return steps.cancelled();
    if (JobStatus st = write_whole_file(staged.path(s.svg), picture.svg); !st.succeeded())
        return st;
    s.files_written.push_back(s.svg);
    steps.advance(1, 2);
    if (steps.cancel_requested())
        return steps.cancelled();
    if (JobStatus st =
            draw::write_png(picture.svg, picture.width, picture.height, staged.path(s.png));
        !st.succeeded())
        return st;
    s.files_written.push_back(s.png);
    return JobStatus::ok();
}

}  // namespace

}  // namespace brenn
