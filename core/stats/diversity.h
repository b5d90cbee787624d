#pragma once

// Haplotype and nucleotide-style diversity of a group of men, from the number of men of each
// distinct haplotype and the distances between them:
//   h = n/(n-1) (1 - sum p_i^2), Nei's haplotype diversity, with its sampling variance
//   V(h) = 2/(n(n-1)) {2(n-2)[sum p_i^3 - (sum p_i^2)^2] + sum p_i^2 - (sum p_i^2)^2}
//   (Nei 1987, eq. 8.12);
//   pi = the mean number of differences between two men, sum over pairs / (n(n-1)/2), with
//   Tajima's (1983) variance V(pi) = (n+1)/(3(n-1)) pi + 2(n^2+n+3)/(9n(n-1)) pi^2;
//   segregating characters: those at which the group's men do not all carry one state.
// A group of one man has no diversity: h and pi are left undefined. Cost: one pass over the
// group's haplotypes and the distances between them.

#include <cstddef>
#include <optional>
#include <vector>

#include "stats/haplotype_distances.h"
#include "stats/population_sample.h"

namespace brenn::stats {

struct Diversity {
    std::size_t men = 0;
    std::size_t haplotypes = 0;
    std::size_t segregating = 0;
    std::optional<double> h, h_sd, pi, pi_sd;  // none for a single man
};

Diversity diversity_of(const PopulationSample& sample, const DistanceTable& distances,
                       const std::vector<HaplotypeCount>& counts);

}  // namespace brenn::stats
