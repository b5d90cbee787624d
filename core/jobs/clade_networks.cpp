#include "jobs/clade_networks.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include "common/staged_outputs.h"
#include "common/text_writer.h"
#include "draw/contact_sheet.h"
#include "draw/link_labels.h"
#include "draw/raster_files.h"
#include "formats/groups_file.h"
#include "formats/haplogroup_calls_file.h"
#include "formats/rdf_reader.h"
#include "jobs/build_network_summary.h"
#include "jobs/clade_dating.h"

namespace brenn::mjn {

const char* const kNoYearsNote =
    "Ages in mutations only: array SNPs are ascertained, so their counts are not proportional "
    "to time (--mutation-rate and --callable-bp give years)";

namespace {

constexpr double kSheetPixelsPerPoint = 1;
constexpr std::size_t kCladeWorkers = 8;

// What every build of the run shares, read once.
struct SharedInputs {
    RdfData rdf;
    std::optional<CladeCalls> calls;
    draw::PictureInputs picture;
    DatingInputs dating;
};

JobStatus read_shared(const BuildNetworkParams& p, SharedInputs& in) {
    if (p.clades.splits())  // which men of each clade the RDF file holds
        if (JobStatus st = read_rdf(p.rdf_path, in.rdf); !st.succeeded())
            return st;
    const draw::PictureOptions& po = p.picture_options;
    if (!po.haplogroups_file.empty()) {
        std::vector<CalledHaplogroup> calls;
        if (JobStatus st = read_haplogroup_calls_file(po.haplogroups_file, calls); !st.succeeded())
            return st;
        in.calls.emplace(calls);
    }
    GroupsTable groups;
    if (!p.groups_path.empty())
        if (JobStatus st = read_groups(p.groups_path, groups); !st.succeeded())
            return st;
    if (JobStatus st = draw::load_picture_inputs(po, groups, p.groups_path, in.picture);
        !st.succeeded())
        return st;
    in.dating.calls = in.calls ? &*in.calls : nullptr;
    if (in.picture.run_log && in.picture.isogg) {
        in.dating.run_log = &*in.picture.run_log;
        in.dating.isogg = &*in.picture.isogg;
    }
    for (const auto& [clade, taxon] : p.clades.roots)
        in.dating.roots[clade] = taxon;
    in.dating.clock = p.clades.clock;
    return JobStatus::ok();
}

// A folder name of letters, digits, '-', '_' and '.' only.
std::string folder_name(const std::string& clade) {
    std::string name;
    for (char c : clade) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        name += plain ? c : '_';
    }
    return name.empty() || name == "." || name == ".." ? "_" + name : name;
}

std::string stem_of(const std::string& rdf_path) {
    return std::filesystem::path(rdf_path).stem().string();
}

// The clades a split run builds: one for --clade, a level's for --per-clade.
JobStatus plan_clades(const BuildNetworkParams& p, const SharedInputs& in,
                      std::vector<CladeMembers>& clades, CladeNetworksSummary& s) {
    const std::string& calls_file = p.picture_options.haplogroups_file;
    if (!in.calls)
        return JobStatus::inconsistent(p.rdf_path, "networks per clade need the haplogroup calls");
    std::string error;
    if (!p.clades.clade.empty()) {
        const std::string longhand = in.calls->resolve(p.clades.clade);
        if (longhand.empty())
            error = "--clade: " + in.calls->unknown_clade_text(p.clades.clade);
        else
            clades.push_back(in.calls->members(longhand));
    } else if (!in.calls->split(p.clades.per_clade, clades, s.above_level, error)) {
        error = "--per-clade: " + error;
    }
    if (!error.empty()) {
        s.unknown_clade = error;
        return JobStatus::inconsistent(calls_file, error);
    }
    // Only the men of the RDF file count; a clade none of them is in is left out.
    std::unordered_set<std::string> in_rdf;
    for (const RdfRecord& r : in.rdf.records) {
        in_rdf.insert(r.id);
        s.uncalled_men += in.calls->is_called(r.id) ? 0 : 1;
    }
    for (CladeMembers& c : clades)
        std::erase_if(c.men, [&](const std::string& id) { return !in_rdf.contains(id); });
    std::erase_if(clades, [](const CladeMembers& c) { return c.men.empty(); });
    if (clades.empty())
        return JobStatus::inconsistent(calls_file,
                                       "no man of the RDF file is in any clade asked for");
    return JobStatus::ok();
}

// A built network and its layout, kept for the contact sheet.
struct Panel {
    Network network;
    draw::Layout layout;
};

// Every clade's build parameters: its men, its folder (one clade's network is the run's
// network; several go into folders of their own) and its table among the build's files.
std::vector<BuildNetworkParams> clade_builds(const BuildNetworkParams& p, const SharedInputs& in,
                                             const std::vector<CladeMembers>& clades,
                                             bool one_clade, unsigned threads_each) {
    const std::string stem = stem_of(p.rdf_path);
    std::vector<BuildNetworkParams> ones;
    for (const CladeMembers& clade : clades) {
        BuildNetworkParams& one = ones.emplace_back(p);
        one.clades = {};
        one.clades.clock = p.clades.clock;  // for each clade's methods record
        if (!one_clade)
            one.out_dir = (std::filesystem::path(p.out_dir) / folder_name(clade.clade)).string();
        one.only_samples = clade.men;
        one.network_name = clade.clade;
        one.picture_inputs = &in.picture;
        one.threads = threads_each;
        one.extra_outputs = {
            (std::filesystem::path(one.out_dir) / clades_table_name(stem)).string()};
    }
    return ones;
}

JobStatus build_clades(const BuildNetworkParams& p, const SharedInputs& in,
                       const std::vector<CladeMembers>& clades,
                       std::vector<BuildNetworkParams>& ones, std::size_t workers,
                       const StagedOutputs& staged, CladeNetworksSummary& s,
                       const JobControl* control) {
    const std::string stem = stem_of(p.rdf_path);
    const bool one_clade = !p.clades.clade.empty();
    const std::size_t n = clades.size();
    std::vector<Panel> panels(n);
    std::vector<std::vector<CladeTableRow>> rows(n);
    std::vector<JobStatus> status(n);
    s.networks.resize(n);

    // The clades' builds are independent: a few run at once (the layout library allows one
    // layout at a time, draw/layout.h; the rest, the PNG above all, runs side by side). Each
    // build follows a control of its own, which passes the run's cancel request on at every
    // boundary and its steps on, named after the clade.
    std::mutex report;
    std::size_t finished = 0;
    const auto build = [&](std::size_t k) {
        const CladeMembers& clade = clades[k];
        BuildNetworkParams& one = ones[k];
        one.staged = &staged;
        const std::string table = one.extra_outputs.front();
        one.extra_files = [&, k, table](const Network& net, const draw::Layout& layout,
                                        OutputFiles& files) {
            rows[k] = date_network_clades(net, in.dating, &clades[k]);
            files.emplace_back(table, clades_table_text(rows[k]));
            panels[k].network = net;
            panels[k].layout = layout;
            return JobStatus::ok();
        };
        JobControl own([&](const JobProgress& where) {
            if (control == nullptr)
                return;
            const std::lock_guard lock(report);
            control->report({clade.clade + ": " + where.step, static_cast<int>(finished + 1),
                             static_cast<int>(n), where.done, where.total});
        });
        own.set_boundary_hook([&](const JobProgress&) {
            if (control != nullptr && control->cancel_requested())
                own.request_cancel();
        });
        s.networks[k].clade = clade.clade;
        s.networks[k].folder = one.out_dir;
        status[k] = run_build_network(one, &s.networks[k].build, &own);
        const std::lock_guard lock(report);
        ++finished;
    };
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto worker = [&] {
        for (std::size_t k; !failed && (k = next++) < n;) {
            build(k);
            if (!status[k].succeeded())
                failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();

    for (std::size_t k = 0; k < n; ++k) {
        const std::vector<std::string>& written = s.networks[k].build.files_written;
        s.files_written.insert(s.files_written.end(), written.begin(), written.end());
    }
    for (std::size_t k = 0; k < n; ++k)
        if (!status[k].succeeded())
            return status[k];
    for (std::size_t k = 0; k < n; ++k)
        s.clades.insert(s.clades.end(), rows[k].begin(), rows[k].end());
    if (one_clade) {  // its own table is the run's
        s.table = ones.front().extra_outputs.front();
        return JobStatus::ok();
    }
    if (control != nullptr && control->cancel_requested())
        return JobStatus::cancelled("the clades' contact sheet and table were not written");

    if (JobStatus st = write_whole_file(staged.path(s.table), clades_table_text(s.clades));
        !st.succeeded())
        return st;
    s.files_written.push_back(s.table);
    if (!p.picture)
        return JobStatus::ok();
    std::vector<draw::SheetPanel> sheet;
    for (const Panel& panel : panels) {
        draw::SheetPanel& sp = sheet.emplace_back();
        sp.network = &panel.network;
        sp.layout = &panel.layout;
        if (in.picture.run_log && in.picture.isogg)
            sp.link_labels =
                draw::label_links(panel.network, *in.picture.run_log, *in.picture.isogg);
    }
    std::size_t men = 0;
    for (const CladeNetwork& network : s.networks)
        men += network.build.samples_kept;
    const std::string title = stem + ": " + std::to_string(s.networks.size()) + " clades, " +
                              std::to_string(men) + " men";
    const draw::SvgPicture picture =
        draw::draw_contact_sheet(sheet, in.picture.colours ? &*in.picture.colours : nullptr, title);
    if (JobStatus st = write_whole_file(staged.path(s.sheet_svg), picture.svg); !st.succeeded())
        return st;
    s.files_written.push_back(s.sheet_svg);
    // One pixel a point: the sheet is for looking the clades over; each clade's own PNG and
    // the sheet's SVG carry the detail.
    if (JobStatus st = draw::write_png_at(picture.svg, picture.width, picture.height,
                                          staged.path(s.sheet_png), kSheetPixelsPerPoint);
        !st.succeeded())
        return st;
    s.files_written.push_back(s.sheet_png);
    return JobStatus::ok();
}

// Every clade's files, the run's table and the contact sheet are staged as one run: a clade
// that fails leaves the other clades' old folders as they were too.
JobStatus run_split(const BuildNetworkParams& p, const SharedInputs& in, CladeNetworksSummary& s,
                    const JobControl* control) {
    std::vector<CladeMembers> clades;
    if (JobStatus st = plan_clades(p, in, clades, s); !st.succeeded())
        return st;
    const bool one_clade = !p.clades.clade.empty();
    const std::size_t workers = std::min<std::size_t>(
        clades.size(),
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kCladeWorkers));
    // The cores shared out among the builds running at once: more threads than cores only
    // trade work for the kernel's bookkeeping of one address space on many processors.
    const unsigned threads_each = static_cast<unsigned>(
        std::max<std::size_t>(1, std::thread::hardware_concurrency() / workers));
    std::vector<BuildNetworkParams> ones = clade_builds(p, in, clades, one_clade, threads_each);
    std::vector<std::string> outputs;
    for (const BuildNetworkParams& one : ones) {
        const std::vector<std::string> paths = build_network_output_paths(one);
        outputs.insert(outputs.end(), paths.begin(), paths.end());
    }
    if (!one_clade) {
        const std::filesystem::path dir(p.out_dir);
        s.table = (dir / clades_table_name(stem_of(p.rdf_path))).string();
        outputs.push_back(s.table);
        if (p.picture) {
            s.sheet_svg = (dir / "clades.svg").string();
            s.sheet_png = (dir / "clades.png").string();
            outputs.push_back(s.sheet_svg);
            outputs.push_back(s.sheet_png);
        }
    }
    StagedOutputs staged(outputs);
    staged.make_missing_folders();
    JobStatus st = staged.check(build_network_input_paths(p));
    if (st.succeeded())
        st = build_clades(p, in, clades, ones, workers, staged, s, control);
    return staged.finish(std::move(st), s.files_written);
}

// One build of every man, with the clade table when the run can name or root a clade.
JobStatus run_whole(const BuildNetworkParams& p, const SharedInputs& in, CladeNetworksSummary& s,
                    const JobControl* control) {
    BuildNetworkParams one = p;
    const bool dated = in.dating.run_log != nullptr || !in.dating.roots.empty();
    std::vector<CladeTableRow> rows;
    if (dated) {
        const std::string table =
            (std::filesystem::path(p.out_dir) / clades_table_name(stem_of(p.rdf_path))).string();
        one.extra_outputs = {table};
        one.extra_files = [&, table](const Network& net, const draw::Layout&, OutputFiles& files) {
            rows = date_network_clades(net, in.dating, nullptr);
            files.emplace_back(table, clades_table_text(rows));
            s.table = table;
            return JobStatus::ok();
        };
    }
    CladeNetwork& done = s.networks.emplace_back();
    done.folder = p.out_dir;
    JobStatus st = run_build_network(one, &done.build, control);
    s.files_written = done.build.files_written;
    s.clades = std::move(rows);
    return st;
}

}  // namespace

JobStatus run_clade_networks(const BuildNetworkParams& params, CladeNetworksSummary* summary,
                             const JobControl* control) {
    CladeNetworksSummary local;
    CladeNetworksSummary& s = summary ? *summary : local;
    s = CladeNetworksSummary{};
    s.split = params.clades.splits();
    s.years = params.clades.clock.has_value();
    // Without clades and dating the build is the build alone, and reads its inputs itself.
    const bool whole_plain =
        !s.split && params.clades.roots.empty() &&
        (params.picture_options.run_log_file.empty() || params.picture_options.isogg_file.empty());
    if (whole_plain) {
        CladeNetwork& done = s.networks.emplace_back();
        done.folder = params.out_dir;
        JobStatus st = run_build_network(params, &done.build, control);
        s.files_written = done.build.files_written;
        return st;
    }
    SharedInputs in;
    if (JobStatus st = read_shared(params, in); !st.succeeded())
        return st;
    return s.split ? run_split(params, in, s, control) : run_whole(params, in, s, control);
}

}  // namespace brenn::mjn
