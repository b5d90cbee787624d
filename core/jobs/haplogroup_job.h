#pragma once

// Haplogroup calling as a step of a run: the table is loaded with the other inputs (before
// any output is touched), the men are called once the first pass has classified the
// samples and the MAP positions are known, and the calls file is written. The PLINK job runs
// it beside its own outputs; `brenn haplogroups` runs it alone.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "common/scan_settings.h"
#include "common/staged_outputs.h"
#include "genotypes/genotype_source.h"
#include "haplogroups/haplogroup_sites.h"
#include "jobs/plink_params.h"
#include "passes/genotype_tally.h"

namespace brenn {

// From passes/sample_pass.h, whose driver (a template) the shells need not see.
struct PassFrame;
struct SampleLayout;

// What a calling run found, for the summary and the run's records.
struct HaplogroupSummary {
    std::string table_path;
    std::string calls_path;
    std::size_t malformed_table_lines = 0;
    std::size_t first_malformed_line = 0;
    std::size_t table_lines_not_a_clade = 0;
    std::size_t data_snps_at_table_positions = 0;
    std::size_t data_snps_used = 0;
    std::size_t allele_mismatches = 0;  // table SNPs whose alleles fit the data neither way
    std::size_t strand_flips = 0;       // table SNPs read on the other strand
    std::size_t men = 0;
    std::vector<std::pair<std::string, std::size_t>> men_per_major;
    std::vector<std::string> warnings;  // one line each, without "warning: "
};

// The summary's count lines, the same in the window and on the command line:
// "Haplogroup table: FILE (2103 of the data's SNPs used)" and
// "Men per major haplogroup (1233 men): A 5, B 7, ...".
std::vector<std::string> haplogroup_summary_lines(const HaplogroupSummary& summary);

// Reads and places the table.
JobStatus load_haplogroup_table(const std::string& path, std::unique_ptr<HaplogroupSites>& sites,
                                HaplogroupSummary& summary);

// Calls the men of the source in a later pass of `frame` (after the first pass, `tally` and
// `layout`, and with the SNP `positions`) and writes the calls file `calls_path` (to its
// staged name in `outputs`).
JobStatus call_and_write_haplogroups(const HaplogroupSites& sites, GenotypeSource& source,
                                     const PassFrame& frame, const SampleLayout& layout,
                                     bool infer_sex, const GenotypeTally& tally,
                                     const std::vector<std::string>& positions,
                                     const std::string& calls_path, const StagedOutputs& outputs,
                                     HaplogroupSummary& summary);

// `brenn haplogroups`: reads the haplogroup table and the genotypes of `params` (the PLINK
// job's inputs), classifies the samples in one pass, calls the men and writes their calls to
// `calls_path`; nothing else. `control` hears the steps (a VCF's decoding, the two passes)
// and may stop the job at a step or chunk boundary; the calls file is put in place only when
// the run has succeeded.
JobStatus run_haplogroup_job(const PlinkParams& params, const std::string& calls_path,
                             HaplogroupSummary* summary, const ScanSettings& scan = {},
                             const JobControl* control = nullptr);

}  // namespace brenn
