#pragma once

// The median-joining algorithm (Bandelt, Forster & Röhl 1999) over packed two-state
// sequences. Each round builds the epsilon-relaxed minimum spanning network of the current
// taxa (a pair is linked when no chain of links each shorter than its distance minus epsilon
// joins it, which for epsilon 0 is the union of all minimum spanning trees), removes median
// vectors of fewer than three links until none is left, and then adds the medians of the
// feasible triplets (three taxa of which at least two pairs are linked) whose connection
// cost is within epsilon of the least cost among the triplets with a new median. It stops
// when a round adds no median; a median once removed is not added again, so the rounds end.
//
// Cost: a full table of pairwise distances (4 bytes per pair of taxa), kept across rounds so
// that a round computes only the rows of its new medians. The first spanning network costs
// O(taxa^2) (one minimum spanning tree by Prim's method, then the largest link on every tree
// path); each later one is carried over from the last with its tree: new medians cost their
// rows (the last tree and their pairs give the new tree, and only the last links and their
// pairs can be links), an obsolete median that is a leaf of the tree costs nothing, and one on
// a path of the tree costs the pairs across the two sides it leaves. On random sequences,
// where rounds are many and add few medians, this is what keeps a round from costing
// taxa^2. Distances of new rows and the tree paths run on all worker threads; the result does
// not depend on their number.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/job_status.h"
#include "mjn/packed_sequences.h"

namespace brenn::mjn {

struct MjLimits {
    // 16,384 taxa give a distance table of 1 GiB; the build stops with a message before.
    std::size_t max_taxa = 16384;
    std::size_t max_links = 20'000'000;
};

struct MjProgress {
    std::size_t round = 0;
    std::size_t taxa = 0;
    std::size_t medians = 0;
    std::size_t links = 0;
};
// Called after every spanning network; returning false stops the build (median_joining then
// returns a Cancelled status), so a build stops within one spanning network's work.
using MjProgressFn = std::function<bool(const MjProgress&)>;

struct MjGraph {
    std::size_t observed = 0;         // rows [0, observed) are the input sequences
    std::vector<std::uint64_t> rows;  // taxa x layout.words(); medians after the observed,
                                      // in the order they were made
    std::vector<std::pair<std::size_t, std::size_t>> links;  // (i, j), i < j, ascending
    // Wall time of the spanning networks (with the distances of new rows and the removal of
    // medians) and of the search for new medians, in seconds.
    double spanning_seconds = 0;
    double median_seconds = 0;
};

// `rows` holds `observed` distinct packed sequences. Returns TooLarge when the network would
// pass the limits and Cancelled when `progress` asked to stop. The sequences come from no file
// this function knows of, so a TooLarge status names none: the caller names its input.
JobStatus median_joining(const BitLayout& layout, const std::vector<std::uint64_t>& rows,
                         std::size_t observed, std::int64_t epsilon, const MjLimits& limits,
                         unsigned threads, const MjProgressFn& progress, MjGraph& out);

}  // namespace brenn::mjn
