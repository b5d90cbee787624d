#pragma once

// Analysis of molecular variance (Excoffier, Smouse & Quattro 1992) on the men of a study,
// with the number of differences between two haplotypes as their squared distance.
//
// A set of n men has the sum of squared deviations SSD = (1/2n) sum_i sum_j d(i, j). In the
// design `Populations` the total SSD splits into among populations and within populations;
// in the design `Groups` (the populations' supergroups) into among groups, among
// populations within groups and within populations. Each mean square (SSD / df) is matched
// to its expectation, sigma_c^2 + n sigma_b^2 (+ n' sigma_b^2 + n'' sigma_a^2), with the
// paper's coefficients for unequal sizes:
//   n   = (N - sum_g sum_{p in g} n_p^2 / N_g) / (P - G)
//   n'  = (sum_g sum_{p in g} n_p^2 / N_g - sum_p n_p^2 / N) / (G - 1)
//   n'' = (N - sum_g N_g^2 / N) / (G - 1)
// (with one group, n = (N - sum_p n_p^2 / N) / (P - 1)), and
//   Phi_ST = (sigma_a^2 + sigma_b^2) / sigma_T^2, Phi_SC = sigma_b^2 / (sigma_b^2 + sigma_c^2),
//   Phi_CT = sigma_a^2 / sigma_T^2.
//
// Each Phi has a permutation p-value: men among all populations for Phi_ST, men among the
// populations of their own group for Phi_SC, whole populations among groups for Phi_CT;
// p = (1 + permutations at least as large) / (1 + permutations). When the arrangements are
// no more than the permutations asked for, every one is enumerated instead, and p is the share
// of them (the observed one included) at least as large: the exact value.
//
// Every sum over pairs is an integer (haplotype_distances.h), so a permuted arrangement that
// equals the observed one gives the same Phi to the last bit and ties count as ties. A
// permutation costs one pass over the men it moves and, per population, the distances between
// the haplotypes it holds; permutations run on all cores, each with its own seeded stream
// (permutation_stream.h), so the p-values do not depend on the thread count.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/haplotype_distances.h"
#include "stats/population_sample.h"

namespace brenn::stats {

enum class AmovaDesign { Populations, Groups };

struct AmovaSource {
    std::string source;  // "Among populations", ..., "Total"
    std::size_t df = 0;
    double sum_of_squares = 0;
    double variance_component = 0;  // Total: the sum of the components
    double percent = 0;
};

struct PhiStatistic {
    std::string statistic;  // "Phi_ST", "Phi_SC", "Phi_CT"
    double value = 0;
    double p_value = 1;
    std::size_t permutations = 0;  // random ones, or every arrangement when `exact`
    bool exact = false;
};

struct AmovaResult {
    AmovaDesign design = AmovaDesign::Populations;
    std::vector<AmovaSource> sources;  // the design's sources, then "Total"
    std::vector<PhiStatistic> phis;    // Phi_ST; with groups also Phi_SC and Phi_CT
};

struct PermutationSettings {
    std::size_t permutations = 1023;
    std::uint64_t seed = 1;
    unsigned threads = 0;  // 0: one per core, at most eight
};

// Why an AMOVA cannot be made of these populations, or empty when it can: it needs two
// populations of two men or more and, with groups, two groups and more populations than
// groups.
std::string amova_refusal(const PopulationSample& sample,
                          const std::vector<std::size_t>& populations, AmovaDesign design);

// The AMOVA of the men of `populations` (indexes into the sample; with groups, the sample's
// supergroups). `test` numbers the run's tests apart, for their random streams.
AmovaResult amova(const PopulationSample& sample, const DistanceTable& distances,
                  const std::vector<std::size_t>& populations, AmovaDesign design,
                  const PermutationSettings& settings, std::uint64_t test);

}  // namespace brenn::stats
