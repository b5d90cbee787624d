#include "draw/network_picture.h"

#include "draw/link_labels.h"
#include "draw/taxon_hover.h"
#include "draw/taxon_pies.h"
#include "formats/colour_table.h"

namespace brenn::draw {

JobStatus load_picture_inputs(const PictureOptions& options, const mjn::GroupsTable& groups,
                              const std::string& groups_path, PictureInputs& inputs) {
    const bool by_haplogroup =
        colours_by_haplogroup(options.haplogroups_file, !groups.group_of.empty(),
                              options.colour_by == ColourBy::Haplogroup);
    if (!options.haplogroups_file.empty()) {
        JobStatus status = read_hover_haplogroups(options.haplogroups_file, inputs.haplogroup_of);
        if (!status.succeeded())
            return status;
    }
    inputs.pies_by_haplogroup = by_haplogroup;
    if (by_haplogroup) {
        inputs.colours.emplace();
        JobStatus status = read_haplogroup_calls(options.haplogroups_file, *inputs.colours);
        if (!status.succeeded())
            return status;
        if (!groups.group_of.empty())
            inputs.hover_groups = population_groups(groups);
    } else if (!groups.group_of.empty()) {
        inputs.colours = population_groups(groups);
        if (options.colour_by == ColourBy::Supergroup) {
            if (!groups.has_supergroups())
                return JobStatus::inconsistent(
                    groups_path,
                    "--color-by supergroup needs a third column, SAMPLE_ID GROUP SUPERGROUP");
            inputs.colours = supergroups_of(*inputs.colours);
        }
    }
    if (!options.colours_file.empty()) {
        ColourTable table;
        if (JobStatus st = read_colour_table(options.colours_file, table); !st.succeeded())
            return st;
        if (inputs.colours)
            inputs.colours->colour_of = std::move(table);
    }
    if (!options.run_log_file.empty() && !options.isogg_file.empty()) {
        inputs.run_log.emplace();
        JobStatus status = read_run_log(options.run_log_file, *inputs.run_log);
        if (status.kind == JobStatus::Kind::RunLogMissing)
            return JobStatus::cannot_open(options.run_log_file, "cannot be opened for reading");
        if (!status.succeeded())
            return status;
        inputs.isogg.emplace();
        status = read_isogg_table(options.isogg_file, *inputs.isogg);
        if (!status.succeeded())
            return status;
    }
    return JobStatus::ok();
}

SvgPicture make_picture(const mjn::Network& network, const Layout& layout,
                        const PictureInputs& inputs, const PictureStyle& style,
                        PictureSummary& summary) {
    const TaxonPies pies = compose_pies(network, inputs.colours ? &*inputs.colours : nullptr);
    std::vector<std::string> labels;
    if (inputs.run_log && inputs.isogg)
        labels = label_links(network, *inputs.run_log, *inputs.isogg);
    summary.colour_heading = pies.heading;
    summary.groups = pies.groups.size();
    summary.unknown_samples = pies.unknown_samples;
    summary.ungrouped_men = pies.has_groups() ? pies.ungrouped_men : 0;
    summary.labelled_links = 0;
    for (const std::string& label : labels)
        summary.labelled_links += label.empty() ? 0 : 1;
    // The hover text names the men's groups and haplogroups whatever colours the pies.
    TaxonPies group_pies;  // no groups: the hover text names none
    if (inputs.hover_groups)
        group_pies = compose_pies(network, &*inputs.hover_groups);
    std::vector<std::string> haplogroups;
    if (!inputs.haplogroup_of.empty())
        haplogroups = describe_taxon_haplogroups(network, inputs.haplogroup_of);
    return draw_svg({.network = &network,
                     .layout = &layout,
                     .pies = &pies,
                     .link_labels = labels.empty() ? nullptr : &labels,
                     .group_pies = inputs.pies_by_haplogroup ? &group_pies : nullptr,
                     .taxon_haplogroups = haplogroups.empty() ? nullptr : &haplogroups,
                     .style = style});
}

}  // namespace brenn::draw
