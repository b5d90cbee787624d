#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/plink_defaults.h"
#include "passes/genotype_tally.h"

namespace brenn {

struct SnpFilterThresholds {
    double missing_rate_in_males = kDefaultMissingRate;    // a SNP above it is high-missing
    double call_rate_in_females = kNoFemaleCallRateLimit;  // above it: female-detected
};

// The SnpClass bits of every SNP index below the tally's SNP count. Rates are quotients of
// two counts in double precision and exceed a threshold only when strictly greater: a rate
// equal to its threshold passes. A haplotype SNP shows exactly two alleles in homozygous male
// calls and falls in no rejection class; an invariant SNP is neither.
std::vector<std::uint8_t> classify_snps(const GenotypeTally& tally,
                                        const SnpFilterThresholds& limits);

// "Y", "24" and "chrY" (any letter case) are chromosome Y.
bool is_y_chromosome(std::string_view code);

// Marks every SNP whose chromosome code is not Y as left out (kLeftOut alone), so that no
// column, report or count holds it. Without chromosome codes every SNP stays.
void leave_out_other_chromosomes(const std::vector<std::string>& chromosomes,
                                 std::vector<std::uint8_t>& classes);

}  // namespace brenn
