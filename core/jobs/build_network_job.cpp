#include "jobs/build_network_job.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <unordered_set>
#include <utility>

#include "common/job_steps.h"
#include "common/staged_outputs.h"
#include "common/text_writer.h"
#include "draw/layout.h"
#include "draw/raster_files.h"
#include "draw/sample_groups.h"
#include "formats/groups_file.h"
#include "formats/rdf_reader.h"
#include "jobs/build_network_checks.h"
#include "jobs/build_network_methods.h"
#include "jobs/placement.h"
#include "jobs/saved_layout.h"
#include "mjn/network_builder.h"
#include "mjn/network_files.h"

namespace brenn::mjn {

namespace {

void summarise_cleaning(const RdfData& rdf, const CleanHaplotypes& clean, BuildNetworkSummary& s) {
    s.samples_read = rdf.records.size();
    s.samples_kept = clean.samples.size();
    for (std::size_t r : clean.dropped_samples)
        s.dropped_samples.push_back(rdf.records[r].id);
    s.characters_in_file = rdf.names.size();
    s.characters_used = clean.columns.size();
    for (const LeftOutCharacter& c : clean.left_out) {
        if (c.reason == LeftOutReason::Missing)
            s.left_out_missing.push_back(rdf.names[c.column]);
        if (c.reason == LeftOutReason::MoreThanTwoStates)
            s.left_out_states.push_back(rdf.names[c.column]);
        if (c.reason == LeftOutReason::Invariant)
            ++s.left_out_invariant;
    }
    s.filled_calls = clean.filled_calls;
    s.patterns = clean.patterns;
}

void summarise_network(const Network& net, BuildNetworkSummary& s) {
    for (const Taxon& t : net.taxa)
        (t.median ? s.medians : s.haplotypes) += 1;
    s.links = net.links.size();
    s.length = network_length(net);
    s.weighted_length = weighted_length(net);
    const std::vector<std::size_t> per_character = mutations_per_character(net);
    for (std::size_t k = 0; k < per_character.size(); ++k)
        if (per_character[k] > 1)
            s.recurrent.push_back(net.characters[k].name);
}

// Keeps the samples a per-clade build asks for, in file order.
void keep_samples(const std::vector<std::string>& only, RdfData& rdf) {
    const std::unordered_set<std::string> wanted(only.begin(), only.end());
    std::erase_if(rdf.records, [&](const RdfRecord& r) { return !wanted.contains(r.id); });
}

// Seconds since the last lap, for the step times of the summary.
class LapClock {
  public:
    double lap() {
        const auto now = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return s;
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

std::vector<std::string> build_network_output_paths(const BuildNetworkParams& params) {
    const BuildNetworkOutputs o = build_network_outputs(params.rdf_path, params.out_dir);
    std::vector<std::string> paths = {o.fdi, o.sta, o.haplotypes, o.nexus, o.graphml};
    if (params.picture) {
        paths.push_back(o.svg);
        paths.push_back(o.png);
    }
    paths.insert(paths.end(), params.extra_outputs.begin(), params.extra_outputs.end());
    paths.push_back(o.methods);
    return paths;
}

std::vector<std::string> build_network_input_paths(const BuildNetworkParams& params) {
    const draw::PictureOptions& po = params.picture_options;
    return {params.rdf_path, params.groups_path, po.haplogroups_file, po.run_log_file,
            po.isogg_file,   po.colours_file,    params.layout_path};
}

namespace {

JobStatus build_and_write(const BuildNetworkParams& params, BuildNetworkSummary& s,
                          const StagedOutputs& staged, const JobControl* control);

}  // namespace

BuildNetworkOutputs build_network_outputs(const std::string& rdf_path, const std::string& out_dir) {
    const std::filesystem::path dir(out_dir);
    const std::string stem = std::filesystem::path(rdf_path).stem().string();
    return {(dir / (stem + ".fdi")).string(),
            (dir / (stem + ".sta")).string(),
            (dir / (stem + "_haplotypes.tsv")).string(),
            (dir / (stem + ".nex")).string(),
            (dir / (stem + ".graphml")).string(),
            (dir / (stem + ".svg")).string(),
            (dir / (stem + ".png")).string(),
            (dir / (stem + "_methods.txt")).string()};
}

JobStatus run_build_network(const BuildNetworkParams& params, BuildNetworkSummary* summary,
                            const JobControl* control) {
    BuildNetworkSummary local;
    BuildNetworkSummary& s = summary ? *summary : local;
    s = BuildNetworkSummary{};
    s.outputs = build_network_outputs(params.rdf_path, params.out_dir);
    if (params.staged != nullptr)
        return build_and_write(params, s, *params.staged, control);
    StagedOutputs staged(build_network_output_paths(params));
    staged.make_missing_folders();
    JobStatus status = staged.check(build_network_input_paths(params));
    if (status.succeeded())
        status = build_and_write(params, s, staged, control);
    return staged.finish(std::move(status), s.files_written);
}

namespace {

JobStatus build_and_write(const BuildNetworkParams& params, BuildNetworkSummary& s,
                          const StagedOutputs& staged, const JobControl* control) {
    const auto started = std::chrono::system_clock::now();
    JobSteps steps(control, s.files_written);
    steps.plan("Reading the RDF file");
    steps.plan("Filling missing calls");
    steps.plan("Building the network");
    steps.plan("Laying out the network");
    steps.plan("Writing the files");

    if (!steps.begin_next())
        return steps.cancelled();
    LapClock clock;
    RdfData rdf;
    CollectedCalls calls;
    if (params.only_samples.empty()) {
        if (JobStatus st = read_collected_calls(params.rdf_path, params.missing, rdf, calls);
            !st.succeeded())
            return st;
    } else {
        // A clade's men: the file is read whole, the other men dropped, and the calls of the
        // clade's men collected, so that the missing-data rules see only them.
        if (JobStatus st = read_rdf(params.rdf_path, rdf); !st.succeeded())
            return st;
        keep_samples(params.only_samples, rdf);
        if (rdf.records.empty())
            return JobStatus::inconsistent(params.rdf_path,
                                           "none of the clade's men is in the RDF file");
        calls = collect_calls(rdf, params.missing);
    }
    GroupsTable groups;
    if (!params.groups_path.empty())
        if (JobStatus st = read_groups(params.groups_path, groups); !st.succeeded())
            return st;
    const std::map<std::string, std::string>& group_of = groups.group_of;
    // The haplogroup calls name each taxon's haplogroup in the table and, when they colour
    // the picture, give the NEXUS traits as well (major haplogroups, as the legend has them).
    const draw::PictureOptions& po = params.picture_options;
    std::map<std::string, std::string> call_of;
    std::map<std::string, std::string> trait_of = group_of;
    if (!po.haplogroups_file.empty()) {
        if (JobStatus st = draw::read_called_haplogroups(po.haplogroups_file, call_of);
            !st.succeeded())
            return st;
        if (draw::colours_by_haplogroup(po.haplogroups_file, !group_of.empty(),
                                        po.colour_by == draw::ColourBy::Haplogroup)) {
            draw::SampleGroups majors;
            if (JobStatus st = draw::read_haplogroup_calls(po.haplogroups_file, majors);
                !st.succeeded())
                return st;
            trait_of = std::move(majors.group_of);
        }
    }
    if (!params.groups_path.empty())
        if (auto w = unlisted_samples_warning(SampleList::Groups, params.groups_path, group_of, rdf,
                                              params.rdf_path))
            s.warnings.push_back(std::move(*w));
    if (!po.haplogroups_file.empty())
        if (auto w = unlisted_samples_warning(SampleList::Calls, po.haplogroups_file, call_of, rdf,
                                              params.rdf_path))
            s.warnings.push_back(std::move(*w));
    draw::PictureInputs own_picture_inputs;
    if (params.picture && params.picture_inputs == nullptr)
        if (JobStatus st = draw::load_picture_inputs(params.picture_options, groups,
                                                     params.groups_path, own_picture_inputs);
            !st.succeeded())
            return st;
    const draw::PictureInputs& picture_inputs =
        params.picture_inputs ? *params.picture_inputs : own_picture_inputs;

    s.seconds.read = clock.lap();
    if (!steps.begin_next())
        return steps.cancelled();
    const CleanHaplotypes clean =
        clean_collected_calls(std::move(calls), params.missing, params.threads);
    summarise_cleaning(rdf, clean, s);
    if (clean.samples.empty())
        return JobStatus::inconsistent(params.rdf_path,
                                       "every sample has more missing calls than "
                                       "--max-missing-samples allows; no sample is left");

    BuildOptions options;
    options.epsilon = params.epsilon;
    options.threads = params.threads;
    options.limits = params.limits;
    // The build has no measure of its own end; each report names the round and its size.
    options.progress = [&steps](const MjProgress& p) {
        steps.say("round " + std::to_string(p.round) + ", " + std::to_string(p.taxa) + " taxa (" +
                  std::to_string(p.medians) + " median vectors), " + std::to_string(p.links) +
                  " links");
        return !steps.cancel_requested();
    };
    s.seconds.fill = clock.lap();
    if (!steps.begin_next())
        return steps.cancelled();
    Network net;
    BuildSeconds build_seconds;
    if (JobStatus st = build_network(rdf, clean, options, net, &build_seconds); !st.succeeded()) {
        if (st.was_cancelled())
            return steps.cancelled();
        // The build knows no file: the RDF file is the input that asks for too large a network.
        st.file = params.rdf_path;
        return st;
    }
    net.name = params.network_name.empty() ? std::filesystem::path(params.rdf_path).stem().string()
                                           : params.network_name;
    summarise_network(net, s);
    for (std::size_t r : clean.samples) {
        s.ungrouped_samples += !group_of.empty() && !group_of.count(rdf.records[r].id);
        s.uncalled_samples += !po.haplogroups_file.empty() && !call_of.count(rdf.records[r].id);
    }

    // The build's own times; the rest of its lap (collapsing, naming) counts with the spanning
    // networks, so that the steps add up to the run.
    s.seconds.medians = build_seconds.medians;
    s.seconds.spanning = clock.lap() - build_seconds.medians;

    // One layout for the diagram file and the picture, so that both show the same network.
    if (!steps.begin_next())
        return steps.cancelled();
    draw::Layout layout;
    if (!params.layout_path.empty()) {
        SavedLayoutSummary kept;
        if (JobStatus st = saved_layout(net, params.layout_path, layout, kept); !st.succeeded())
            return st;
    } else if (JobStatus st = draw::lay_out_network(net, layout, {po.style.break_above});
               !st.succeeded()) {
        return st;
    }
    s.seconds.layout = clock.lap();

    if (!steps.begin_next())
        return steps.cancelled();
    const NetworkCounts counts{clean.samples.size(), rdf.names.size()};
    OutputFiles files = {
        {s.outputs.fdi, fdi_text(net, diagram_points(layout), counts)},
        {s.outputs.sta, sta_text(net, counts)},
        {s.outputs.haplotypes,
         haplotype_table_text(net, po.haplogroups_file.empty() ? nullptr : &call_of)},
        {s.outputs.nexus, nexus_text(net, trait_of)},
        {s.outputs.graphml, graphml_text(net)},
    };
    draw::SvgPicture picture;
    if (params.picture) {
        picture = draw::make_picture(net, layout, picture_inputs, po.style, s.picture);
        files.emplace_back(s.outputs.svg, picture.svg);
    }
    if (params.extra_files)
        if (JobStatus st = params.extra_files(net, layout, files); !st.succeeded())
            return st;

    const std::size_t file_count = files.size() + (params.picture ? 1 : 0);
    for (const auto& [path, text] : files) {
        steps.advance(s.files_written.size(), file_count);
        if (steps.cancel_requested())
            return steps.cancelled();
        if (JobStatus st = write_whole_file(staged.path(path), text); !st.succeeded())
            return st;
        s.files_written.push_back(path);
    }
    if (params.picture) {
        steps.advance(s.files_written.size(), file_count);
        if (steps.cancel_requested())
            return steps.cancelled();
        if (JobStatus st = draw::write_png(picture.svg, picture.width, picture.height,
                                           staged.path(s.outputs.png));
            !st.succeeded())
            return st;
        s.files_written.push_back(s.outputs.png);
    }
    s.seconds.write = clock.lap();
    return write_build_network_methods(params, s, started, staged.path(s.outputs.methods));
}

}  // namespace

}  // namespace brenn::mjn
