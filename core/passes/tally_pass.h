#pragma once

#include "common/job_status.h"
#include "genotypes/genotype_source.h"
#include "passes/genotype_tally.h"
#include "passes/sample_pass.h"

namespace brenn {

// First pass over a genotype source: classifies every sample and tallies every SNP, chunk by
// chunk, and notes in `layout` where each chunk's samples stand. `tally` comes in empty (with
// its sex settings) and leaves holding the whole source. Stops at the first sample whose
// pairs are not well formed (another number of pairs than the source holds), naming the file
// and line.
JobStatus tally_samples(const GenotypeSource& source, const PassFrame& frame, GenotypeTally& tally,
                        SampleLayout& layout);

}  // namespace brenn
