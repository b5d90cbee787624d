#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/run_log.h"

namespace brenn {

// A SNP that the network needed more than one mutation for, as the STA file names it.
struct RecurrentMutation {
    std::string name;        // full SNP name from the run log
    std::string short_name;  // as it stands in the STA file
    std::string position;
    std::string count;        // the STA count text, unchanged
    std::string markers;      // ISOGG marker names joined by "/", repeats kept
    std::string haplogroups;  // ISOGG haplogroups joined by "/", repeats kept
};

// Every table of the NETWORK job that is keyed by position. Each distinct run-log position
// has one slot; slots stand in the order of the first run index at which their position
// occurs, which is the order the report and the workbook list them in, so that the same
// input gives the same bytes on every machine.
struct SnpTables {
    std::vector<std::string> positions;          // slot -> position text
    std::vector<std::size_t> slot_of_run_index;  // run index -> slot
    std::unordered_map<std::string, std::size_t> slot_of_position;

    // Run-log SNPs that are neither recurrent nor listed in the ISOGG table (and, after the
    // pruning, lie on a link). The name is that of the last run-log SNP at the position.
    std::vector<char> unclassified;
    std::vector<std::string> unclassified_name;

    // Run-log SNPs whose position the ISOGG table lists.
    std::vector<char> classified;
    std::vector<std::string> classified_name;
    std::vector<std::string> classified_marker;
    std::vector<std::string> classified_haplogroup;

    std::vector<std::optional<RecurrentMutation>> recurrent;

    std::size_t slot_count() const { return positions.size(); }
    std::optional<std::size_t> slot_of(std::string_view position) const;
};

// One slot per distinct position of the run log; every SNP starts out unclassified.
SnpTables build_snp_tables(const RunLog& log);

}  // namespace brenn
