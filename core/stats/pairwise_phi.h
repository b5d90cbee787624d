#pragma once

// Pairwise Phi_ST: the two-level AMOVA (amova.h) of every two populations, with its
// permutation p-value, as a symmetric matrix. A pair that the AMOVA refuses (a population of
// one man beside another, men who all carry one haplotype) is undefined (NaN). Pairs run on
// all cores, each pair's permutations drawing from streams of its own, so the matrix does not
// depend on the thread count. Cost: P(P-1)/2 small AMOVAs, each permutation a pass over the
// two populations' men.

#include <cstddef>
#include <vector>

#include "stats/amova.h"

namespace brenn::stats {

struct PairwisePhi {
    std::vector<std::size_t> populations;     // indexes into the sample, the matrix's order
    std::vector<std::vector<double>> phi_st;  // 0 on the diagonal
    std::vector<std::vector<double>> p_value;
    std::vector<std::vector<std::size_t>> permutations;
    bool any_exact = false;
};

// The streams of pair k are those of test `first_test` + k.
PairwisePhi pairwise_phi_st(const PopulationSample& sample, const DistanceTable& distances,
                            const std::vector<std::size_t>& populations,
                            const PermutationSettings& settings, std::uint64_t first_test);

}  // namespace brenn::stats
