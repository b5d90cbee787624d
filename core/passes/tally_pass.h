#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/job_status.h"
#include "genotypes/genotype_source.h"
#include "passes/genotype_tally.h"
#include "passes/sample_pass.h"

namespace brenn {

// A sample ID met more than once, with the places (0-based, in sample order) of its first two
// samples: the RDF file would hold two records of one name.
struct RepeatedSample {
    std::string id;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
};

// First pass over a genotype source: classifies every sample and tallies every SNP, chunk by
// chunk, and notes in `layout` where each chunk's samples stand. `tally` comes in empty (with
// its sex settings) and leaves holding the whole source. Stops at the first sample whose
// pairs are not well formed (another number of pairs than the source holds), naming the file
// and line. With `repeated`, every sample ID met a second time is listed there, once, in the
// order of its second sample (the pass then keeps one copy of every ID).
JobStatus tally_samples(const GenotypeSource& source, const PassFrame& frame, GenotypeTally& tally,
                        SampleLayout& layout, std::vector<RepeatedSample>* repeated = nullptr);

}  // namespace brenn
