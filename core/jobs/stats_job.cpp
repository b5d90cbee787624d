#include "jobs/stats_job.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "common/job_steps.h"
#include "common/staged_outputs.h"
#include "common/text_writer.h"
#include "draw/frequency_chart.h"
#include "draw/raster_files.h"
#include "draw/scaling_plot.h"
#include "formats/groups_file.h"
#include "formats/haplogroup_calls_file.h"
#include "formats/rdf_reader.h"
#include "formats/table_files.h"
#include "jobs/stats_methods.h"
#include "stats/stats_tables.h"

namespace brenn {

namespace {

using stats::AmovaDesign;

// Streams of the permutation tests (stats/permutation_stream.h), kept apart by test.
constexpr std::uint64_t kPopulationsTest = 0;
constexpr std::uint64_t kGroupsTest = 1;
constexpr std::uint64_t kFirstPairTest = 1000;

// The study's populations, supergroups first: by supergroup, then by name.
struct Populations {
    std::vector<std::string> names;
    std::vector<std::string> supergroups;
    std::vector<std::size_t> supergroup_of;
    std::map<std::string, std::size_t> index;
};

Populations populations_of(const mjn::GroupsTable& groups, const mjn::RdfData& rdf) {
    std::set<std::pair<std::string, std::string>> present;  // (supergroup, population)
    for (const mjn::RdfRecord& r : rdf.records)
        if (auto it = groups.group_of.find(r.id); it != groups.group_of.end()) {
            auto sg = groups.supergroup_of.find(it->second);
            present.emplace(sg == groups.supergroup_of.end() ? std::string() : sg->second,
                            it->second);
        }
    Populations p;
    std::map<std::string, std::size_t> supergroup_index;
    for (const auto& [supergroup, name] : present) {
        p.index[name] = p.names.size();
        p.names.push_back(name);
        if (!groups.has_supergroups())
            continue;
        auto [it, fresh] = supergroup_index.try_emplace(supergroup, p.supergroups.size());
        if (fresh)
            p.supergroups.push_back(supergroup);
        p.supergroup_of.push_back(it->second);
    }
    return p;
}

std::vector<stats::DiversityRow> diversity_rows(const stats::PopulationSample& sample,
                                                const stats::DistanceTable& d) {
    std::vector<stats::DiversityRow> rows;
    std::vector<std::size_t> all;
    for (std::size_t p = 0; p < sample.populations.size(); ++p) {
        all.push_back(p);
        if (sample.men_of(p) > 0)
            rows.push_back({"population", sample.populations[p],
                            stats::diversity_of(sample, d, sample.counts[p])});
    }
    for (std::size_t g = 0; g < sample.supergroups.size(); ++g) {
        std::vector<std::size_t> members;
        for (std::size_t p = 0; p < sample.populations.size(); ++p)
            if (sample.supergroup_of[p] == g)
                members.push_back(p);
        const auto counts = stats::pooled_counts(sample, members);
        if (!counts.empty())
            rows.push_back(
                {"supergroup", sample.supergroups[g], stats::diversity_of(sample, d, counts)});
    }
    rows.push_back(
        {"all", "all", stats::diversity_of(sample, d, stats::pooled_counts(sample, all))});
    return rows;
}

// The populations the scaling takes: those left when the one with the most undefined Phi_ST
// (a population of one man) is set aside, again and again, until every pair has one.
std::vector<std::size_t> fully_defined(const std::vector<std::vector<double>>& phi) {
    std::vector<std::size_t> kept(phi.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i] = i;
    while (!kept.empty()) {
        std::size_t worst = 0, worst_count = 0;
        for (std::size_t a = 0; a < kept.size(); ++a) {
            std::size_t undefined = 0;
            for (std::size_t b : kept)
                undefined += !std::isfinite(phi[kept[a]][b]);
            if (undefined > worst_count)
                worst = a, worst_count = undefined;
        }
        if (worst_count == 0)
            break;
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(worst));
    }
    return kept;
}

void summarise_amova(const stats::AmovaResult& r, StatsSummary& s) {
    for (const stats::PhiStatistic& p : r.phis)
        s.phis.push_back({stats::design_name(r.design), p.statistic, p.value, p.p_value,
                          p.permutations, p.exact});
}

}  // namespace

StatsOutputs stats_outputs(const std::string& out_dir) {
    const std::filesystem::path dir(out_dir);
    auto at = [&](const char* name) { return (dir / name).string(); };
    return {at("frequencies.tsv"), at("frequencies_percent.tsv"),
            at("diversity.tsv"),   at("amova.tsv"),
            at("phi.tsv"),         at("pairwise_phi_st.tsv"),
            at("mds.tsv"),         at("haplotypes.tsv"),
            at("statistics.xml"),  at("frequencies.svg"),
            at("frequencies.png"), at("mds.svg"),
            at("mds.png"),         at("stats_methods.txt")};
}

namespace {

// Every file a run may write: which tables and figures it makes depends on the data (calls
// given, populations enough to scale), so all are staged; one the run does not make keeps
// its old file.
std::vector<std::string> every_output(const StatsOutputs& o) {
    return {o.frequencies, o.frequencies_percent,
            o.diversity,   o.amova,
            o.phi,         o.pairwise,
            o.mds,         o.haplotypes,
            o.workbook,    o.frequency_svg,
            o.mds_svg,     o.frequency_png,
            o.mds_png,     o.methods};
}

JobStatus compute_and_write(const StatsParams& params, StatsSummary& s, const StagedOutputs& staged,
                            const JobControl* control);

}  // namespace

JobStatus run_stats(const StatsParams& params, StatsSummary* summary, const JobControl* control) {
    StatsSummary local;
    StatsSummary& s = summary ? *summary : local;
    s = StatsSummary{};
    s.outputs = stats_outputs(params.out_dir);
    StagedOutputs staged(every_output(s.outputs));
    staged.make_missing_folders();
    JobStatus status = staged.check({params.rdf_path, params.groups_path, params.haplogroups_path});
    if (status.succeeded())
        status = compute_and_write(params, s, staged, control);
    return staged.finish(std::move(status), s.files_written);
}

namespace {

JobStatus compute_and_write(const StatsParams& params, StatsSummary& s, const StagedOutputs& staged,
                            const JobControl* control) {
    const auto started = std::chrono::system_clock::now();
    JobSteps steps(control, s.files_written);
    steps.plan("Reading the inputs");
    steps.plan("Filling missing calls");
    steps.plan("Diversity and AMOVA");
    steps.plan("Pairwise Phi_ST");
    steps.plan("Writing the files");

    if (!steps.begin_next())
        return steps.cancelled();
    mjn::RdfData rdf;
    if (JobStatus st = mjn::read_rdf(params.rdf_path, rdf); !st.succeeded())
        return st;
    mjn::GroupsTable groups;
    if (JobStatus st = mjn::read_groups(params.groups_path, groups); !st.succeeded())
        return st;
    s.samples_read = rdf.records.size();
    std::set<std::string> rdf_ids;
    for (const mjn::RdfRecord& r : rdf.records)
        rdf_ids.insert(r.id);
    for (const auto& [id, group] : groups.group_of)
        s.unknown_group_ids += !rdf_ids.count(id);
    for (const mjn::RdfRecord& r : rdf.records)
        (groups.group_of.count(r.id) ? s.grouped_samples : s.ungrouped_samples) += 1;
    if (s.grouped_samples == 0)
        return JobStatus::inconsistent(params.groups_path, "names none of the " +
                                                               std::to_string(rdf.records.size()) +
                                                               " samples of " + params.rdf_path);
    std::map<std::string, std::string> call_of;
    if (!params.haplogroups_path.empty()) {
        std::vector<CalledHaplogroup> calls;
        if (JobStatus st = read_haplogroup_calls_file(params.haplogroups_path, calls);
            !st.succeeded())
            return st;
        for (const CalledHaplogroup& c : calls) {
            if (!rdf_ids.count(c.sample)) {
                ++s.unknown_call_ids;
                continue;
            }
            auto [it, fresh] = call_of.try_emplace(c.sample, c.haplogroup);
            if (!fresh && it->second != c.haplogroup)
                return JobStatus::malformed(params.haplogroups_path,
                                            "sample '" + c.sample + "' has two calls, '" +
                                                it->second + "' and '" + c.haplogroup + "'",
                                            c.line);
        }
        if (call_of.empty())
            return JobStatus::inconsistent(
                params.haplogroups_path, "names none of the " + std::to_string(rdf.records.size()) +
                                             " samples of " + params.rdf_path);
    }
    const Populations pops = populations_of(groups, rdf);
    s.populations = pops.names.size();
    s.supergroups = pops.supergroups.size();

    if (!steps.begin_next())
        return steps.cancelled();
    const mjn::CleanData clean = mjn::apply_missing_data_policy(rdf, params.missing);
    s.dropped_samples = clean.dropped_samples.size();
    s.characters_in_file = rdf.names.size();
    s.characters_used = clean.columns.size();
    s.filled_calls = clean.filled_calls;
    std::vector<stats::Man> men;
    for (std::size_t i = 0; i < clean.samples.size(); ++i) {
        const mjn::RdfRecord& r = rdf.records[clean.samples[i]];
        auto it = groups.group_of.find(r.id);
        if (it == groups.group_of.end())
            continue;
        for (std::size_t k = 0; k < r.frequency; ++k)
            men.push_back({&clean.sequences[i], pops.index.at(it->second)});
    }
    if (men.empty())
        return JobStatus::inconsistent(params.rdf_path,
                                       "no man with a population is left after the "
                                       "missing-data rule (--max-missing-samples)");

    if (!steps.begin_next())
        return steps.cancelled();
    const stats::PopulationSample sample =
        stats::collapse_men(men, pops.names, pops.supergroups, pops.supergroup_of);
    s.haplotypes = sample.haplotypes();
    s.men = men.size();
    const stats::DistanceTable distances(sample, params.threads);
    const std::vector<stats::DiversityRow> diversity = diversity_rows(sample, distances);
    std::vector<std::size_t> all;
    for (std::size_t p = 0; p < sample.populations.size(); ++p)
        if (sample.men_of(p) > 0)
            all.push_back(p);
    if (std::string why = stats::amova_refusal(sample, all, AmovaDesign::Populations); !why.empty())
        return JobStatus::inconsistent(params.groups_path, why);
    const stats::PermutationSettings permutations{params.permutations, params.seed, params.threads};
    std::vector<stats::AmovaResult> amovas;
    amovas.push_back(stats::amova(sample, distances, all, AmovaDesign::Populations, permutations,
                                  kPopulationsTest));
    if (sample.two_levels()) {
        if (std::string why = stats::amova_refusal(sample, all, AmovaDesign::Groups); why.empty())
            amovas.push_back(stats::amova(sample, distances, all, AmovaDesign::Groups, permutations,
                                          kGroupsTest));
        else
            s.warnings.push_back("no AMOVA among supergroups: " + why);
    }
    for (const stats::AmovaResult& r : amovas)
        summarise_amova(r, s);

    if (!steps.begin_next())
        return steps.cancelled();
    const stats::PairwisePhi pairs =
        stats::pairwise_phi_st(sample, distances, all, permutations, kFirstPairTest);
    const std::vector<std::size_t> scaled = fully_defined(pairs.phi_st);
    std::vector<std::vector<double>> matrix;
    for (std::size_t i : scaled) {
        matrix.emplace_back();
        for (std::size_t j : scaled)
            matrix.back().push_back(pairs.phi_st[i][j]);
    }
    std::optional<stats::Scaling> scaling = stats::classical_scaling(matrix);
    if (!scaling)
        s.warnings.push_back(
            "no multidimensional scaling: it needs three populations with a "
            "Phi_ST to every other");
    else if (scaled.size() < all.size())
        s.warnings.push_back(std::to_string(all.size() - scaled.size()) +
                             " populations without a Phi_ST to every other are left out of "
                             "the scaling");
    for (const stats::AmovaResult& r : amovas)
        for (const stats::PhiStatistic& p : r.phis)
            if (p.exact)
                s.warnings.push_back(p.statistic + " (" + stats::design_name(r.design) +
                                     "): the study allows only " + std::to_string(p.permutations) +
                                     " distinct arrangements, no more than the " +
                                     std::to_string(params.permutations) +
                                     " permutations asked for: every one was enumerated");
    if (pairs.any_exact)
        s.warnings.push_back(
            "some pairs of populations allow fewer arrangements than the "
            "permutations asked for: their p-values are exact enumerations");

    if (!steps.begin_next())
        return steps.cancelled();
    const StatsOutputs& o = s.outputs;
    std::vector<std::pair<std::string, TextTable>> tables;
    std::optional<draw::SvgPicture> chart, plot;
    if (!params.haplogroups_path.empty()) {
        // Frequencies count every grouped man of the RDF file: a call does not depend on how
        // many of his calls are missing.
        std::vector<std::string> longhands;
        std::vector<std::size_t> population_of;
        for (const mjn::RdfRecord& r : rdf.records) {
            auto g = groups.group_of.find(r.id);
            if (g == groups.group_of.end())
                continue;
            auto c = call_of.find(r.id);
            s.uncalled_men += c == call_of.end();
            for (std::size_t k = 0; k < r.frequency; ++k) {
                longhands.push_back(c == call_of.end() ? std::string(kUnassigned) : c->second);
                population_of.push_back(pops.index.at(g->second));
            }
        }
        const LevelledCalls levelled = level_calls(longhands, params.level);
        std::vector<stats::CalledMan> called;
        for (std::size_t m = 0; m < longhands.size(); ++m)
            called.push_back({population_of[m], levelled.label_of[m]});
        const stats::FrequencyTable freq = stats::haplogroup_frequencies(
            called, levelled.labels, pops.names, pops.supergroups, pops.supergroup_of);
        tables.emplace_back(o.frequencies, stats::frequency_counts_table(freq));
        tables.emplace_back(o.frequencies_percent, stats::frequency_percent_table(freq));
        chart =
            draw::draw_frequency_chart(freq, "Haplogroup shares (" + level_text(params.level) +
                                                 "), " + std::to_string(longhands.size()) + " men");
    }
    tables.emplace_back(o.diversity, stats::diversity_table(diversity));
    tables.emplace_back(o.amova, stats::amova_table(amovas));
    tables.emplace_back(o.phi, stats::phi_table(amovas));
    tables.emplace_back(o.pairwise, stats::pairwise_table(sample, pairs));
    if (scaling) {
        std::vector<std::size_t> scaled_populations;
        draw::ScalingPoints points;
        for (std::size_t i : scaled) {
            const std::size_t p = all[i];
            scaled_populations.push_back(p);
            points.names.push_back(sample.populations[p]);
            if (sample.two_levels())
                points.supergroups.push_back(sample.supergroups[sample.supergroup_of[p]]);
        }
        points.scaling = *scaling;
        s.share1 = scaling->share1;
        s.share2 = scaling->share2;
        tables.emplace_back(o.mds, stats::scaling_table(sample, scaled_populations, *scaling));
        plot = draw::draw_scaling_plot(points, "Pairwise Phi_ST, classical scaling of " +
                                                   std::to_string(scaled.size()) + " populations");
    }
    tables.emplace_back(o.haplotypes, stats::haplotype_table(sample));

    for (const auto& [path, table] : tables)
        if (path != o.haplotypes)
            s.tables.push_back(table);
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<const TextTable*> sheets;
    for (const auto& [path, table] : tables) {
        files.emplace_back(path, tsv_text(table));
        sheets.push_back(&table);
    }
    files.emplace_back(o.workbook, workbook_text(sheets));
    if (chart)
        files.emplace_back(o.frequency_svg, chart->svg);
    if (plot)
        files.emplace_back(o.mds_svg, plot->svg);
    std::vector<std::pair<const draw::SvgPicture*, std::string>> rasters;
    if (chart)
        rasters.emplace_back(&*chart, o.frequency_png);
    if (plot)
        rasters.emplace_back(&*plot, o.mds_png);

    const std::size_t file_count = files.size() + rasters.size() + 1;
    for (const auto& [path, text] : files) {
        steps.advance(s.files_written.size(), file_count);
        if (steps.cancel_requested())
            return steps.cancelled();
        if (JobStatus st = write_whole_file(staged.path(path), text); !st.succeeded())
            return st;
        s.files_written.push_back(path);
    }
    for (const auto& [picture, path] : rasters) {
        steps.advance(s.files_written.size(), file_count);
        if (steps.cancel_requested())
            return steps.cancelled();
        if (JobStatus st =
                draw::write_png(picture->svg, picture->width, picture->height, staged.path(path));
            !st.succeeded())
            return st;
        s.files_written.push_back(path);
    }
    return write_stats_methods(params, s, started, staged.path(o.methods));
}

}  // namespace

}  // namespace brenn
