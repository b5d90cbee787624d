#pragma once

// Fills the missing calls of distinct call patterns by the rule of the missing-data policy:
// a missing call takes the state of the nearest sample that has that character called (fewest
// differences over the characters both have called), ties to the first in file order.
// Patterns stand for their samples: two samples of one pattern fill alike, and among the
// samples of a pattern the first wins every tie, so the nearest pattern (ties to the one
// whose first sample comes first, i.e. the lower pattern number) is the nearest sample.
//
// Why not compare every pair: a biobank has hundreds of thousands of patterns (nearly every
// man misses a few calls of his own), but few lineages. The patterns are grouped into
// clusters whose members agree on every call they have (a complete center holds them all).
// Then the distance of a pattern p to a member q of a cluster with center r is exact from
// p's differences with r alone: d(p, q) = b - h, where b counts the characters p has called
// and r differs at, and h those of them that q misses. A member p of cluster r0 has r0's
// calls, so b is r0's differences with r less those at p's missing calls: the centers'
// differences are counted once per cluster, nearest first. The search skips each cluster whose
// least possible distance (b less its members' most missing calls) is beyond the worst
// nearest distance found so far, and inside a cluster visits only the members that miss one
// of p's differences (an index of missing calls by character) and, at distance b, the first
// members in order; once every missing call has a donor at distance 0, only a pattern numbered
// before them can still win a tie. The result is the same as the
// pairwise rule, call for call. Cost: two bits per character and pattern, an index entry per
// missing call, and per pattern with missing calls one pass over the nearby centers; all
// worker threads share the patterns, and the result does not depend on their number.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mjn/call_patterns.h"

namespace brenn::mjn {

struct FilledPatterns {
    std::vector<std::uint64_t> second;  // patterns x words: complete, second state set
    std::vector<std::size_t> filled;    // per pattern: missing calls filled
};

// `patterns` over the characters to fill (every one with two states among the patterns).
FilledPatterns fill_patterns(const CallPatterns& patterns, unsigned threads);

}  // namespace brenn::mjn
