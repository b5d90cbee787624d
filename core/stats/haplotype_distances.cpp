#include "stats/haplotype_distances.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "common/vector_clones.h"

namespace brenn::stats {

namespace {

// Row a of the table: its distance to every later haplotype.
BRENN_VECTOR_CLONES void distance_row(const std::uint64_t* bits, std::size_t words, std::size_t n,
                                      std::size_t a, std::uint32_t* out) {
    const std::uint64_t* x = bits + a * words;
    for (std::size_t b = a + 1; b < n; ++b) {
        const std::uint64_t* y = bits + b * words;
        std::uint32_t d = 0;
        for (std::size_t w = 0; w < words; ++w)
            d += static_cast<std::uint32_t>(std::popcount(x[w] ^ y[w]));
        out[b] = d;
    }
}

}  // namespace

unsigned stats_threads(unsigned requested) {
    return requested > 0 ? requested : std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
}

DistanceTable::DistanceTable(const PopulationSample& sample, unsigned threads)
    : n_(sample.haplotypes()), d_(n_ * n_, 0) {
    const unsigned t_count = stats_threads(threads);
    // Rows shrink towards the end; striding rows over the threads evens their work.
    auto work = [&](unsigned t) {
        for (std::size_t a = t; a < n_; a += t_count)
            distance_row(sample.bits.data(), sample.words, n_, a, &d_[a * n_]);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < t_count; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& th : pool)
        th.join();
    for (std::size_t a = 0; a < n_; ++a)
        for (std::size_t b = a + 1; b < n_; ++b)
            d_[b * n_ + a] = d_[a * n_ + b];
}

std::uint64_t pair_distance_sum(const DistanceTable& d, const std::vector<HaplotypeCount>& counts) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::uint32_t* row = d.row(counts[i].haplotype);
        std::uint64_t inner = 0;
        for (std::size_t j = i + 1; j < counts.size(); ++j)
            inner += std::uint64_t{row[counts[j].haplotype]} * counts[j].men;
        sum += inner * counts[i].men;
    }
    return 2 * sum;
}

}  // namespace brenn::stats
