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

std::optional<JobWarning> foreign_names_warning(NetworkFile file, const std::string& path,
                                                const NameMatches& matches,
                                                const std::string& run_log_path) {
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
    // A file of this run names only SNPs of its run log; a few unknown names are tolerated
    // (hand-edited files), most unknown means another run.
    if (matches.found * 2 >= matches.named)
        return std::nullopt;
    const std::string what = sta ? " STA character names" : " FDI mutation names";
    const std::string share = matches.found == 0
                                  ? "none of the " + std::to_string(matches.named) + what
                                  : "only " + std::to_string(matches.found) + " of " +
                                        std::to_string(matches.named) + what;
    return JobWarning{check, share + " are in the run log " + run_log_path + ": the " +
                                 (sta ? "STA" : "FDI") +
                                 " file belongs to another run (or a later PLINK run replaced "
                                 "the run log)"};
}

}  // namespace brenn
