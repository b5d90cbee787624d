#include "jobs/build_network_methods.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/methods_record.h"
#include "common/output_names.h"
#include "jobs/build_network_summary.h"
#include "jobs/clade_networks.h"

namespace brenn::mjn {

namespace {

const char* colour_by_text(draw::ColourBy by) {
    switch (by) {
        case draw::ColourBy::Group:
            return "group";
        case draw::ColourBy::Supergroup:
            return "supergroup";
        case draw::ColourBy::Haplogroup:
            return "haplogroup";
    }
    return "group";
}

std::vector<std::pair<std::string, std::string>> methods_settings_of(const BuildNetworkParams& p) {
    const draw::PictureOptions& po = p.picture_options;
    std::vector<std::pair<std::string, std::string>> settings;
    settings.emplace_back("RDF file", full_path_of(p.rdf_path));
    settings.emplace_back("Output folder", full_path_of(p.out_dir));
    settings.emplace_back("Epsilon (weighted units)", std::to_string(p.epsilon));
    settings.emplace_back("Most missing calls of a kept sample (share)",
                          setting_number(p.missing.max_missing_samples));
    settings.emplace_back("Most missing calls of a used character (share)",
                          setting_number(p.missing.max_missing_per_character));
    settings.emplace_back("Groups file", setting_path(p.groups_path));
    settings.emplace_back("Haplogroup calls", setting_path(po.haplogroups_file));
    settings.emplace_back("Run log", setting_path(po.run_log_file));
    settings.emplace_back("ISOGG table", setting_path(po.isogg_file));
    // What colours the pies in fact: calls without groups colour by haplogroup.
    if (draw::colours_by_haplogroup(po.haplogroups_file, !p.groups_path.empty(),
                                    po.colour_by == draw::ColourBy::Haplogroup))
        settings.emplace_back("Colour by", "haplogroup");
    else if (!p.groups_path.empty())
        settings.emplace_back("Colour by", colour_by_text(po.colour_by));
    settings.emplace_back("Picture", p.picture ? "yes" : "no");
    if (p.picture) {
        settings.emplace_back("Picture width (mm)", setting_number(po.style.width_mm));
        settings.emplace_back("Colour table", setting_path(po.colours_file));
        settings.emplace_back("Saved layout", setting_path(p.layout_path));
    }
    if (!p.only_samples.empty())
        settings.emplace_back("Clade", p.network_name);
    if (p.clades.clock) {
        settings.emplace_back("Mutation rate (per bp per year)",
                              setting_number(p.clades.clock->rate));
        settings.emplace_back("Callable length (bp)", setting_number(p.clades.clock->callable_bp));
    }
    return settings;
}

}  // namespace

JobStatus write_build_network_methods(const BuildNetworkParams& params,
                                      BuildNetworkSummary& summary,
                                      std::chrono::system_clock::time_point started,
                                      const std::string& file) {
    MethodsRecord record;
    record.job = "BUILD NETWORK";
    record.origin = params.origin;
    record.settings = methods_settings_of(params);
    record.started = started;
    record.finished = std::chrono::system_clock::now();
    record.summary = build_network_summary_lines(params, summary);
    // The clades are dated whenever the links can be named; years only with the clock.
    const draw::PictureOptions& po = params.picture_options;
    if (!params.clades.clock && !po.run_log_file.empty() && !po.isogg_file.empty())
        record.summary.emplace_back(kNoYearsNote);
    record.files = summary.files_written;
    const std::string& path = summary.outputs.methods;
    if (JobStatus s = write_methods_record(file, record); !s.succeeded())
        return s;
    summary.files_written.push_back(path);
    return JobStatus::ok();
}

}  // namespace brenn::mjn
