#pragma once

// The distances between the distinct haplotypes of a study: the number of characters at
// which two differ, unweighted (every character counts one, whatever weight the RDF file
// gives it), which is the squared Euclidean distance of AMOVA between two sequences of
// two-state characters (Excoffier, Smouse & Quattro 1992). Held as a full square table of
// H x H counts for quick rows: 515 haplotypes of the MEGA men take 1 MB; the table is made
// once, on all cores, one popcount per 64 characters and pair.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stats/population_sample.h"

namespace brenn::stats {

class DistanceTable {
  public:
    DistanceTable() = default;
    explicit DistanceTable(const PopulationSample& sample, unsigned threads = 0);

    std::size_t size() const { return n_; }
    std::uint32_t at(std::size_t a, std::size_t b) const { return d_[a * n_ + b]; }
    const std::uint32_t* row(std::size_t a) const { return &d_[a * n_]; }

  private:
    std::size_t n_ = 0;
    std::vector<std::uint32_t> d_;
};

// The double sum over the men of a count list of the distances between them, every ordered
// pair once: sum over haplotypes a, b of n_a n_b d(a, b). An integer, so that sums made in
// different orders (a permutation, its copy on another thread) agree exactly.
std::uint64_t pair_distance_sum(const DistanceTable& d, const std::vector<HaplotypeCount>& counts);

// Threads for the statistics: `requested`, or one per core (at most eight) when 0.
unsigned stats_threads(unsigned requested);

}  // namespace brenn::stats
