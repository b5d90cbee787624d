#pragma once

// Turns the parsed RDF records into the data the network is built on: complete sequences of
// two-state characters. In this order: samples with too many missing calls ("N") are dropped;
// characters with too many missing calls among the kept samples are left out; characters with
// more than two states are left out (a median of three different states is not unique, and
// every writer recodes a character to 0/1); each remaining missing call is filled from the
// nearest kept sample that has the character called (fewest differences over the characters
// both have called, ties to the first in file order); characters that do not vary are left
// out. The samples are read as distinct call patterns (call_patterns.h) and filled by pattern
// (pattern_fill.h), so the cost grows with the distinct patterns and their missing calls, not
// with the samples squared; the sequences come out as distinct haplotypes, one index per
// sample, and apply_missing_data_policy spells them out per sample for callers that want them
// so.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/rdf_reader.h"
#include "mjn/call_patterns.h"

namespace brenn::mjn {

struct MissingDataPolicy {
    double max_missing_samples = 0.05;        // share of a sample's calls that may be missing
    double max_missing_per_character = 0.05;  // share of a character's calls that may be missing
};

enum class LeftOutReason { Missing, MoreThanTwoStates, Invariant };

struct LeftOutCharacter {
    std::size_t column = 0;
    LeftOutReason reason = LeftOutReason::Invariant;
};

struct CleanData {
    std::vector<std::size_t> samples;          // indexes into RdfData::records that were kept
    std::vector<std::size_t> columns;          // RDF columns used, ascending
    std::vector<std::string> sequences;        // per kept sample, one symbol per used column
    std::vector<std::size_t> dropped_samples;  // indexes into RdfData::records
    std::vector<LeftOutCharacter> left_out;    // ascending by column
    std::size_t filled_calls = 0;
};

CleanData apply_missing_data_policy(const RdfData& rdf, const MissingDataPolicy& policy);

// The kept samples' calls as read, before the characters are chosen and the calls filled.
struct CollectedCalls {
    std::vector<std::size_t> samples;             // indexes into RdfData::records that were kept
    std::vector<std::size_t> dropped_samples;     // indexes into RdfData::records
    std::vector<std::size_t> missing_per_column;  // among the kept samples
    std::vector<std::string> states;              // per column, at most three, first seen first
    CallPatterns patterns;                        // over every RDF column
};

// Reads the RDF file at `path` into `rdf` (records without their sequences) and its kept
// samples' calls into `out`, dropping the samples with too many missing calls on the way.
JobStatus read_collected_calls(const std::string& path, const MissingDataPolicy& policy,
                               RdfData& rdf, CollectedCalls& out);

// The same from records that hold their sequences.
CollectedCalls collect_calls(const RdfData& rdf, const MissingDataPolicy& policy);

// The policy's result as distinct filled sequences: what CleanData holds, with the sequences
// of the kept samples given once per distinct sequence.
struct CleanHaplotypes {
    std::vector<std::size_t> samples;
    std::vector<std::size_t> columns;
    std::vector<std::string> sequences;    // distinct, in the order of their first sample
    std::vector<std::size_t> sequence_of;  // per kept sample: its entry in `sequences`
    std::vector<std::size_t> dropped_samples;
    std::vector<LeftOutCharacter> left_out;
    std::size_t filled_calls = 0;
    std::size_t patterns = 0;  // distinct call patterns of the kept samples over the used columns
};

// Leaves out the characters, fills the calls (on `threads` worker threads, 0: one per core, at
// most eight) and collapses the filled sequences; `calls` is spent.
CleanHaplotypes clean_collected_calls(CollectedCalls&& calls, const MissingDataPolicy& policy,
                                      unsigned threads = 0);

}  // namespace brenn::mjn
