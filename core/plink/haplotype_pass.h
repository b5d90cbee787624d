#pragma once

#include <string>

#include "common/job_status.h"
#include "plink/haplotype_files.h"
#include "plink/ped_scan.h"
#include "plink/ped_tally.h"
#include "plink/plink_job.h"
#include "plink/snp_table.h"

namespace brenn {

// Second pass over the PED file, cut into the chunks of the first pass (`layout`) and parsed
// on the threads `scan` allows. Writes one record per male sample (sex code "1", or
// classified male in the first pass when `infer_sex` is on), in PED order, with the symbols
// of the haplotype SNPs of `snps.classes`. On the way it collects, in PED order, the IDs of
// the males that the reports list: heterozygous calls at heterozygous SNPs that are not
// female-detected, missing calls at high-missing SNPs that are neither female-detected nor
// heterozygous.
JobStatus write_haplotype_records(const std::string& ped_path, const PedScanSettings& scan,
                                  bool infer_sex, const PedTally& tally,
                                  const PedChunkLayout& layout, SnpTable& snps, HaplotypeFiles& out,
                                  const PlinkProgressFn& progress);

}  // namespace brenn
