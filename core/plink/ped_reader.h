#pragma once

#include <string>

#include "common/job_status.h"
#include "plink/ped_scan.h"
#include "plink/ped_tally.h"
#include "plink/plink_job.h"

namespace brenn {

// First pass over the PED file: classifies every sample and tallies every SNP, chunk by chunk
// on the threads `scan` allows, and notes in `layout` where each chunk's lines stand. Blank
// lines are skipped and do not count as PED lines. Stops at the first line that is not a
// well-formed PED line (fewer than six fields, an odd number of allele fields, or another
// number of allele pairs than the first line), naming the file and its line number, and at a
// file without any sample line.
JobStatus tally_ped_file(const std::string& path, const PedScanSettings& scan, PedTally& tally,
                         PedChunkLayout& layout, const PlinkProgressFn& progress);

}  // namespace brenn
