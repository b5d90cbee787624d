#pragma once

// Turns the parsed RDF records into the data the network is built on: complete sequences of
// two-state characters. In this order: samples with too many missing calls ("N") are dropped;
// characters with too many missing calls among the kept samples are left out; characters with
// more than two states are left out (a median of three different states is not unique, and
// every writer recodes a character to 0/1); each remaining missing call is filled from the
// nearest kept sample that has the character called (fewest differences over the characters
// both have called, ties to the first in file order); characters that do not vary are left
// out. Cost: one bit per character and sample twice (values and called flags) for the
// distances of the fill, and one pass over the samples per sample that has a missing call.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/rdf_reader.h"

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

}  // namespace brenn::mjn
