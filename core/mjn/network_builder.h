#pragma once

// From the cleaned samples to the network model: collapses identical sequences, packs them
// one bit per character, runs the median-joining algorithm and names the result (observed
// haplotypes H_1, H_2, ... in the order of their first sample; median vectors mv1, mv2, ...
// in the order they were made). Each link carries the characters at which its two taxa
// differ.

#include <cstdint>
#include <string>

#include "common/job_status.h"
#include "formats/rdf_reader.h"
#include "mjn/median_joining.h"
#include "mjn/missing_data.h"
#include "mjn/network.h"

namespace brenn::mjn {

struct BuildOptions {
    std::int64_t epsilon = 0;  // in weighted units: a character of weight 10 counts 10
    unsigned threads = 0;      // 0: one per core, at most eight
    MjLimits limits;
    MjProgressFn progress;
};

// Returns TooLarge when the network would not fit in memory (naming no file: the caller names
// the input it read `rdf` from) and Cancelled when `options.progress` asked to stop.
JobStatus build_network(const RdfData& rdf, const CleanData& clean, const BuildOptions& options,
                        Network& out);
// With `seconds`, also the wall time of the spanning networks and of the median search.
struct BuildSeconds {
    double spanning = 0;
    double medians = 0;
};
JobStatus build_network(const RdfData& rdf, const CleanHaplotypes& clean,
                        const BuildOptions& options, Network& out, BuildSeconds* seconds = nullptr);

// The number of mutations on all links, counted once per link and character, and the same
// sum weighted by the characters' weights.
std::size_t network_length(const Network& net);
std::int64_t weighted_length(const Network& net);

// The number of links each character mutates on, per character.
std::vector<std::size_t> mutations_per_character(const Network& net);

}  // namespace brenn::mjn
