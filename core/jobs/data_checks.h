#pragma once

// The PLINK job's checks of its data: findings that do not stop the run but would likely
// make its result useless, each a warning naming the cause and the fix. They read what the
// job has anyway (the summary counts, the SNP list, the ISOGG table, the short names), cost
// one pass over the SNPs each, and never change an output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_warning.h"
#include "formats/isogg_table.h"
#include "genotypes/genotype_source.h"
#include "jobs/plink_params.h"
#include "passes/tally_pass.h"

namespace brenn {

struct PlinkSummary;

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

// An ISOGG table whose lines mostly do not split at ";" into marker, position and haplogroup
// (a TAB-separated export, say): nothing in it can be found. The curated TAB layout is read
// as such and does not count.
std::optional<JobWarning> isogg_layout_warning(const IsoggTable& isogg, const std::string& path);

// Haplotype SNPs whose cut short names clash, with the largest clashes as examples: they are
// named by their positions instead, and the run log at `run_log_path` maps the names back.
std::optional<JobWarning> short_name_clash_warning(const std::vector<std::string>& cut_names,
                                                   const std::string& run_log_path);

// Sample IDs that stand twice or more (lawful across the families of a PED file, but the RDF
// file then holds two records of one name): each named with the lines of its first two
// samples in `source`'s sample list, the first three as examples.
std::optional<JobWarning> repeated_sample_warning(const std::vector<RepeatedSample>& repeated,
                                                  const GenotypeSource& source);

// MAP positions that are not whole numbers: they stay text, as they always were (a .bim file
// refuses them), but match no ISOGG or annotation position given as a number.
std::optional<JobWarning> position_text_warning(const std::vector<std::string>& positions);

// What one PLINK run has at hand once its SNPs are classified.
struct PlinkCheckInput {
    const PlinkParams& params;
    const PlinkSummary& summary;
    const SnpList& snps;
    const IsoggTable& isogg;
    const std::vector<std::string>& cut_names;    // of the RDF columns, before clashes are renamed
    const std::vector<RepeatedSample>& repeated;  // sample IDs met twice, from the first pass
    const GenotypeSource& source;
};

// Every check above, in this order, leaving out the warnings whose fix the run was given.
JobWarnings plink_data_warnings(const PlinkCheckInput& in);

}  // namespace brenn
