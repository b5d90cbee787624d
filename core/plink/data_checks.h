#pragma once

// The PLINK job's checks of its data: findings that do not stop the run but would likely
// make its result useless, each a warning naming the cause and the fix. They read what the
// job has anyway (the summary counts, the SNP list, the ISOGG table, the short names), cost
// one pass over the SNPs each, and never change an output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/isogg_table.h"
#include "common/job_warning.h"

namespace brenn {

struct PlinkSummary;

// "Y", "24" and "chrY" (any letter case) are chromosome Y.
bool is_y_chromosome(std::string_view code);

// Samples without sex code that no inference classified: the run drops them.
std::optional<JobWarning> sex_code_warning(const PlinkSummary& summary, bool infer_sex);

// No haplotype SNP left: which filters took the SNPs (or that there were none to take).
std::optional<JobWarning> no_haplotype_warning(const PlinkSummary& summary, bool y_only);

// SNPs of other chromosomes than Y, counted by chromosome code (`what`: "MAP lines").
std::optional<JobWarning> non_y_warning(const std::vector<std::string>& chromosomes,
                                        std::string_view what);

// Fewer than a fifth of the Y SNPs' positions in the ISOGG table: another genome build.
// Without chromosome codes every SNP counts as Y.
std::optional<JobWarning> isogg_build_warning(const std::vector<std::string>& chromosomes,
                                              const std::vector<std::string>& positions,
                                              const IsoggTable& isogg);

// Haplotype SNPs whose short names clash, with the largest clashes as examples.
std::optional<JobWarning> short_name_clash_warning(const std::vector<std::string>& short_names);

}  // namespace brenn
