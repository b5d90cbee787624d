#include "stats/diversity.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace brenn::stats {

namespace {

// Characters at which the group's haplotypes are not all alike: the bits that differ from
// the first haplotype in any other.
std::size_t segregating_characters(const PopulationSample& sample,
                                   const std::vector<HaplotypeCount>& counts) {
    if (counts.size() < 2)
        return 0;
    const std::uint64_t* first = sample.haplotype_bits(counts[0].haplotype);
    std::vector<std::uint64_t> differs(sample.words, 0);
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const std::uint64_t* other = sample.haplotype_bits(counts[i].haplotype);
        for (std::size_t w = 0; w < sample.words; ++w)
            differs[w] |= first[w] ^ other[w];
    }
    std::size_t n = 0;
    for (std::uint64_t w : differs)
        n += static_cast<std::size_t>(std::popcount(w));
    return n;
}

}  // namespace

Diversity diversity_of(const PopulationSample& sample, const DistanceTable& distances,
                       const std::vector<HaplotypeCount>& counts) {
    Diversity d;
    for (const HaplotypeCount& c : counts)
        d.men += c.men;
    d.haplotypes = counts.size();
    d.segregating = segregating_characters(sample, counts);
    if (d.men < 2)
        return d;
    const double n = static_cast<double>(d.men);
    double sum2 = 0, sum3 = 0;
    for (const HaplotypeCount& c : counts) {
        const double p = static_cast<double>(c.men) / n;
        sum2 += p * p;
        sum3 += p * p * p;
    }
    d.h = n / (n - 1) * (1 - sum2);
    const double v_h =
        2 / (n * (n - 1)) * (2 * (n - 2) * (sum3 - sum2 * sum2) + sum2 - sum2 * sum2);
    d.h_sd = std::sqrt(std::max(v_h, 0.0));
    // Every ordered pair counted once in the sum: n(n-1) ordered pairs.
    const double pi = static_cast<double>(pair_distance_sum(distances, counts)) / (n * (n - 1));
    d.pi = pi;
    const double v_pi =
        (n + 1) / (3 * (n - 1)) * pi + 2 * (n * n + n + 3) / (9 * n * (n - 1)) * pi * pi;
    d.pi_sd = std::sqrt(v_pi);
    return d;
}

}  // namespace brenn::stats
