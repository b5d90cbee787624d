#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "common/job_warning.h"
#include "common/scan_settings.h"
#include "jobs/haplogroup_job.h"
#include "jobs/plink_params.h"

namespace brenn {

// What a PLINK run found, for the command line's summary.
struct PlinkSummary {
    std::size_t male_samples = 0;           // sex code 1
    std::size_t inferred_male_samples = 0;  // no sex code, call rate above the female threshold
    std::size_t female_samples = 0;         // sex code 2 and inferred females
    std::size_t ignored_samples = 0;        // no sex code and inference off
    std::size_t snp_count = 0;              // with y_only, the Y SNPs only
    std::size_t haplotype_snps = 0;
    std::size_t female_detected_snps = 0;
    std::size_t heterozygous_snps = 0;
    std::size_t high_missing_snps = 0;
    std::size_t multi_allelic_snps = 0;
    std::size_t invariant_snps = 0;
    std::size_t skipped_symbolic_records = 0;  // VCF records with a symbolic allele
    std::size_t unknown_sex_file_ids = 0;      // sex-file IDs that name no sample
    std::size_t several_id_records = 0;        // VCF records whose first ID names the SNP
    std::vector<std::string> files_written;    // in the order they were completed
    bool haplogroups_called = false;           // a haplogroup table was given
    HaplogroupSummary haplogroups;
    JobWarnings warnings;  // likely mistakes in the input, none of them fixed by an option given
};

// The whole PLINK job: readers, PED pass 1, filters, RDF/FASTA header and run log, PED
// pass 2, quality-control reports, data checks, the haplogroup calls and the methods record.
// Returns at the first file that stops it. `control` hears the steps (genotype_steps.h: a
// VCF's decoding, the two passes, the haplogroup calls when a table is given), on the calling
// thread. A cancel request through it stops the job at its next step or chunk boundary. Every
// output (the run log too) is written under a temporary name and put in place once the whole
// run has succeeded (common/staged_outputs.h), so a run that fails or is cancelled anywhere
// leaves every old file as it was and no new one; its status names the old files it kept.
JobStatus run_plink_job(const PlinkParams& params, PlinkSummary* summary = nullptr,
                        const JobControl* control = nullptr, const ScanSettings& scan = {});

}  // namespace brenn
