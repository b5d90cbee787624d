#include "jobs/stats_methods.h"

#include <cstdio>

#include "common/methods_record.h"
#include "common/output_names.h"

namespace brenn {

namespace {

std::string fixed_text(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Each line is one sentence split over literals for the line width, not a list of them.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const std::vector<std::string>& formulas() {
    static const std::vector<std::string> lines = {
        "Characters and men: the network build's missing-data rule (samples with more missing "
        "calls than allowed dropped, then characters with too many missing calls left out, every "
        "other missing call filled from the nearest kept sample, characters with more than two "
        "states or none varying left out).",
        "Differences between two men: the number of characters at which they differ, "
        "unweighted (every character counts one, whatever its RDF weight).",
        "Haplotype diversity h = n/(n-1) (1 - sum p_i^2); V(h) = 2/(n(n-1)) {2(n-2)[sum p_i^3 - "
        "(sum p_i^2)^2] + sum p_i^2 - (sum p_i^2)^2} (Nei 1987); h_sd = sqrt V(h).",
        "Mean pairwise differences pi = sum over pairs of men of their differences / (n(n-1)/2); "
        "V(pi) = (n+1)/(3(n-1)) pi + 2(n^2+n+3)/(9n(n-1)) pi^2 (Tajima 1983); pi_sd = sqrt "
        "V(pi).",
        "AMOVA (Excoffier, Smouse & Quattro 1992) with the differences as squared distances; "
        "variance components from the mean squares with the coefficients n, n', n'' for "
        "unequal sizes; Phi_ST = (s_a + s_b)/s_T, Phi_SC = s_b/(s_b + s_c), Phi_CT = s_a/s_T.",
        "Permutation p-values: (1 + permutations with a Phi at least the observed one) / (1 + "
        "permutations); men among populations for Phi_ST, men among the populations of their "
        "group for Phi_SC, whole populations among groups for Phi_CT; where the distinct "
        "arrangements are no more than the permutations, every one is enumerated and p is the "
        "share at least as large. Generator xoshiro256** seeded per permutation from the seed, "
        "so the values do not depend on the number of threads.",
        "Pairwise Phi_ST: the two-level AMOVA of each pair of populations, with its own "
        "permutations.",
        "Multidimensional scaling: classical (Torgerson-Gower) scaling of the pairwise Phi_ST "
        "matrix as distances (negative values set to 0); an axis's share is its eigenvalue over "
        "the sum of the positive eigenvalues.",
    };
    return lines;
}
// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

std::vector<std::string> stats_summary_lines(const StatsSummary& s) {
    std::vector<std::string> lines;
    lines.push_back("Samples: " + std::to_string(s.samples_read) + " in the RDF file, " +
                    std::to_string(s.grouped_samples) + " with a population, " +
                    std::to_string(s.ungrouped_samples) + " without; " +
                    std::to_string(s.dropped_samples) +
                    " dropped by the missing-data rule (in the frequencies only)");
    lines.push_back("Populations: " + std::to_string(s.populations) +
                    (s.supergroups > 0 ? " in " + std::to_string(s.supergroups) + " supergroups"
                                       : std::string()));
    lines.push_back("Characters: " + std::to_string(s.characters_used) + " used of " +
                    std::to_string(s.characters_in_file) +
                    "; missing calls filled: " + std::to_string(s.filled_calls));
    lines.push_back("Men in the diversity and AMOVA tables: " + std::to_string(s.men) + ", " +
                    std::to_string(s.haplotypes) + " distinct haplotypes");
    for (const PhiLine& p : s.phis)
        lines.push_back("AMOVA (" + p.design + "): " + p.statistic + " = " +
                        fixed_text(p.value, 4) + ", p = " + fixed_text(p.p_value, 4) + " (" +
                        std::to_string(p.permutations) +
                        (p.exact ? " arrangements, exact)" : " permutations)"));
    if (s.share1 > 0)
        lines.push_back("Scaling of pairwise Phi_ST: axis 1 " + fixed_text(100 * s.share1, 1) +
                        "%, axis 2 " + fixed_text(100 * s.share2, 1) + "% of the variation");
    if (s.unknown_group_ids > 0)
        lines.push_back("Groups file: " + std::to_string(s.unknown_group_ids) +
                        " IDs name no sample of the RDF file");
    if (s.unknown_call_ids > 0)
        lines.push_back("Haplogroup calls: " + std::to_string(s.unknown_call_ids) +
                        " IDs name no sample of the RDF file");
    if (s.uncalled_men > 0)
        lines.push_back("Haplogroup calls: " + std::to_string(s.uncalled_men) +
                        " men with a population have no call (counted as unassigned)");
    return lines;
}

JobStatus write_stats_methods(const StatsParams& params, StatsSummary& summary,
                              std::chrono::system_clock::time_point started,
                              const std::string& file) {
    MethodsRecord record;
    record.job = "STATS";
    record.origin = params.origin;
    record.settings = {
        {"RDF file", full_path_of(params.rdf_path)},
        {"Groups file", full_path_of(params.groups_path)},
        {"Haplogroup calls", setting_path(params.haplogroups_path)},
        {"Haplogroup level", level_text(params.level)},
        {"Permutations", std::to_string(params.permutations)},
        {"Seed", std::to_string(params.seed)},
        {"Missing-data rule, largest share of a sample's calls missing",
         setting_number(params.missing.max_missing_samples)},
        {"Missing-data rule, largest share of a character's calls missing",
         setting_number(params.missing.max_missing_per_character)},
        {"Output folder", full_path_of(params.out_dir)},
    };
    record.methods = formulas();
    record.started = started;
    record.finished = std::chrono::system_clock::now();
    record.summary = stats_summary_lines(summary);
    record.files = summary.files_written;
    for (const std::string& w : summary.warnings)
        record.summary.push_back("warning: " + w);
    const std::string& path = summary.outputs.methods;
    if (JobStatus st = write_methods_record(file, record); !st.succeeded())
        return st;
    summary.files_written.push_back(path);
    return JobStatus::ok();
}

}  // namespace brenn
