#include "network/network_checks.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/fields.h"

namespace brenn {

std::optional<JobWarning> empty_run_log_warning(const RunLog& log,
                                                const std::string& run_log_path) {
    if (log.size() > 0)
        return std::nullopt;
    return JobWarning{JobWarning::Check::EmptyRunLog,
                      "the run log " + run_log_path +
                          " holds no SNP (the PLINK run kept no haplotype SNP): nothing can be "
                          "mapped back"};
}

std::optional<JobWarning> clashing_run_log_warning(const RunLog& log,
                                                   const std::string& run_log_path,
                                                   bool filter_mode) {
    if (log.clashing_short_names.empty())
        return std::nullopt;
    // The largest clashes as examples, ties in run-log order.
    std::vector<std::pair<std::string, std::size_t>> clashes;
    std::unordered_set<std::string> seen;
    std::size_t clashing = 0;
    for (std::size_t i = 0; i < log.short_names.size(); ++i) {
        const std::size_t n = log.clash_size(i);
        if (n == 0 || !seen.insert(log.short_names[i]).second)
            continue;
        clashes.emplace_back(log.short_names[i], n);
        clashing += n;
    }
    std::stable_sort(clashes.begin(), clashes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string examples;
    for (std::size_t i = 0; i < clashes.size() && i < 3; ++i)
        examples += (i > 0 ? ", '" : "'") + clashes[i].first + "' \u00d7" +
                    std::to_string(clashes[i].second);
    const std::string effect =
        filter_mode ? "the report and the new RDF treat each such name as one SNP"
                    : "the workbook marks each of their mutations as ambiguous instead of "
                      "giving it one SNP's annotation";
    return JobWarning{JobWarning::Check::RunLogClash,
                      "the run log " + run_log_path + " holds " + std::to_string(clashing) +
                          " SNPs whose short names clash (e.g. " + examples +
                          "), as an older PLINK run wrote them: the network cannot tell those "
                          "SNPs apart, and " +
                          effect + " (run the PLINK job again: it now names them uniquely)"};
}

std::optional<JobWarning> sta_rdf_mismatch_warning(const std::vector<std::string>& sta_names,
                                                   const std::vector<std::string>& rdf_names,
                                                   const std::string& sta_path,
                                                   const std::string& rdf_path) {
    // An STA file that names nothing has a warning of its own, and an RDF file without
    // column names (empty, unreadable) fails when the new RDF is written.
    if (sta_names.empty() || rdf_names.empty())
        return std::nullopt;
    const std::unordered_set<std::string> columns(rdf_names.begin(), rdf_names.end());
    std::size_t found = 0;
    for (const std::string& name : sta_names)
        found += columns.count(std::string(trim_blanks(name))) != 0 ? 1 : 0;
    if (found * 2 >= sta_names.size())
        return std::nullopt;
    const std::string share =
        found == 0 ? "none of the " + std::to_string(sta_names.size())
                   : "only " + std::to_string(found) + " of " + std::to_string(sta_names.size());
    return JobWarning{JobWarning::Check::StaRdfNames,
                      share + " STA character names of " + sta_path +
                          " are columns of the RDF file " + rdf_path +
                          ": the two files belong to different runs, and the new RDF keeps the "
                          "columns the STA file calls recurrent"};
}

bool names_fit_run_log(const NameMatches& matches) {
    return matches.named > 0 && matches.found * 2 >= matches.named;
}

NameMatches match_names(const std::vector<std::string>& names, const RunLog& log) {
    NameMatches matches;
    for (const std::string& name : names) {
        ++matches.named;
        matches.found += log.find_short_name(name) ? 1 : 0;
    }
    return matches;
}

std::optional<JobWarning> foreign_names_warning(NetworkFile file, const std::string& path,
                                                const NameMatches& matches,
                                                const std::string& run_log_path,
                                                const std::string& fitting_run_log) {
    const bool sta = file == NetworkFile::Sta;
    const JobWarning::Check check = sta ? JobWarning::Check::StaNames : JobWarning::Check::FdiNames;
    if (matches.named == 0) {
        return JobWarning{check, sta ? "the STA file " + path +
                                           " lists no mutation counts (no line 'Maximum number "
                                           "of mutations at character' followed by counts): no "
                                           "recurrent mutation can be found"
                                     : "the FDI file " + path +
                                           " names no mutation on a link: the workbook and the "
                                           "report stay empty"};
    }
    if (names_fit_run_log(matches))
        return std::nullopt;
    const std::string what = sta ? " STA character names" : " FDI mutation names";
    const std::string share = matches.found == 0
                                  ? "none of the " + std::to_string(matches.named) + what
                                  : "only " + std::to_string(matches.found) + " of " +
                                        std::to_string(matches.named) + what;
    const std::string kind = sta ? "STA" : "FDI";
    const std::string cause = share + " are in the run log " + run_log_path + ": the " + kind +
                              " file belongs to another run (or a later PLINK run replaced "
                              "the run log)";
    if (fitting_run_log.empty())
        return JobWarning{check, cause};
    return JobWarning{check, cause + "; it fits the run log " + fitting_run_log +
                                 ", which the run should read instead"};
}

}  // namespace brenn
