#include "network/network_checks.h"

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
