#pragma once

// Haplogroup calls for the men of a genotype source (PED/MAP, PLINK binary, VCF/BCF). After
// the first pass has classified the samples and seen the alleles of every SNP, the source is
// read once more by the sample pass driver (passes/sample_pass.h), which gives this pass the
// threads, the check against the first pass's layout, the progress and the cancel request
// every pass has: each man's allele pairs go to the caller on the worker threads, and the
// calls are put back in sample order. Holds the calls of a few chunks per thread and all the
// calls; the pass costs about as much as reading the file.

#include <string>
#include <vector>

#include "common/job_status.h"
#include "genotypes/genotype_source.h"
#include "haplogroups/haplogroup_caller.h"
#include "haplogroups/sample_calls.h"
#include "passes/genotype_tally.h"
#include "passes/sample_pass.h"

namespace brenn {

// The data SNPs as the caller sees them: their positions and the alleles of the homozygous
// male calls of the first pass.
std::vector<DataSnp> data_snps_of(const GenotypeTally& tally,
                                  const std::vector<std::string>& positions);

// Calls every man of the source, in sample order: sex code "1", and with `infer_sex` the
// samples without sex code that the first pass (`tally`, `layout`) classified male. A later
// pass of `frame` (number above 1); a cancel request stops it at a chunk boundary.
JobStatus call_source_men(GenotypeSource& source, const PassFrame& frame,
                          const SampleLayout& layout, bool infer_sex, const GenotypeTally& tally,
                          const HaplogroupCaller& caller, std::vector<SampleCall>& calls);

}  // namespace brenn
