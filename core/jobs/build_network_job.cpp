#include "jobs/build_network_job.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <utility>

#include "common/job_steps.h"
#include "common/output_guard.h"
#include "common/text_writer.h"
#include "draw/layout.h"
#include "draw/raster_files.h"
#include "draw/sample_groups.h"
#include "formats/groups_file.h"
#include "formats/rdf_reader.h"
#include "jobs/build_network_methods.h"
#include "jobs/placement.h"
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

JobStatus write_file(const std::string& path, const std::string& text) {
    TextWriter out;
    if (!out.open(path))
        return JobStatus::cannot_open(path, "cannot be opened for writing");
    out.write(text);
    if (!out.close())
        return JobStatus::cannot_write(path, "could not be written completely");
    return JobStatus::ok();
}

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
    if (JobStatus st = read_collected_calls(params.rdf_path, params.missing, rdf, calls);
        !st.succeeded())
        return st;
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
    draw::PictureInputs picture_inputs;
    if (params.picture)
        if (JobStatus st =
                draw::load_picture_inputs(params.picture_options, groups, picture_inputs);
            !st.succeeded())
            return st;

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
    net.name = std::filesystem::path(params.rdf_path).stem().string();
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
    if (JobStatus st = draw::lay_out_network(net, layout); !st.succeeded())
        return st;
    s.seconds.layout = clock.lap();

    if (!steps.begin_next())
        return steps.cancelled();
    const NetworkCounts counts{clean.samples.size(), rdf.names.size()};
    s.outputs = build_network_outputs(params.rdf_path, params.out_dir);
    std::vector<std::pair<std::string, std::string>> files = {
        {s.outputs.fdi, fdi_text(net, diagram_points(layout), counts)},
        {s.outputs.sta, sta_text(net, counts)},
        {s.outputs.haplotypes,
         haplotype_table_text(net, po.haplogroups_file.empty() ? nullptr : &call_of)},
        {s.outputs.nexus, nexus_text(net, trait_of)},
        {s.outputs.graphml, graphml_text(net)},
    };
    draw::SvgPicture picture;
    if (params.picture) {
        picture = draw::make_picture(net, layout, picture_inputs, s.picture);
        files.emplace_back(s.outputs.svg, picture.svg);
    }

    std::error_code ec;
    std::filesystem::create_directories(params.out_dir, ec);
    if (ec || !std::filesystem::is_directory(params.out_dir, ec))
        return JobStatus::cannot_open(params.out_dir, "output folder cannot be created");
    std::vector<std::string> outputs;
    outputs.reserve(files.size() + 1);
    for (const auto& [path, text] : files)
        outputs.push_back(path);
    if (params.picture)
        outputs.push_back(s.outputs.png);
    outputs.push_back(s.outputs.methods);
    if (JobStatus st =
            check_outputs_spare_inputs({params.rdf_path, params.groups_path, po.haplogroups_file,
                                        po.run_log_file, po.isogg_file},
                                       outputs);
        !st.succeeded())
        return st;
    const std::size_t file_count = outputs.size() - 1;
    for (const auto& [path, text] : files) {
        steps.advance(s.files_written.size(), file_count);
        if (steps.cancel_requested())
            return steps.cancelled();
        if (JobStatus st = write_file(path, text); !st.succeeded())
            return st;
        s.files_written.push_back(path);
    }
    if (params.picture) {
        steps.advance(s.files_written.size(), file_count);
        if (steps.cancel_requested())
            return steps.cancelled();
        if (JobStatus st =
                draw::write_png(picture.svg, picture.width, picture.height, s.outputs.png);
            !st.succeeded())
            return st;
        s.files_written.push_back(s.outputs.png);
    }
    s.seconds.write = clock.lap();
    return write_build_network_methods(params, s, started);
}

}  // namespace brenn::mjn
