#pragma once

// The groups file of a network build and of the population tables: whitespace-separated
// "SAMPLE_ID GROUP [SUPERGROUP]" lines (population and continent, sites and regions). The
// second level is optional but, when present, on every line, so that a population always
// belongs to one supergroup. A first line that opens with '#' or whose first field is
// "sample" is a header; with a header, columns past the third are ignored, so the 1000
// Genomes panel ("sample pop super_pop gender") reads as it is. Text core with a path
// wrapper; the table costs one map entry per listed sample.

#include <map>
#include <string>
#include <string_view>

#include "common/job_status.h"

namespace brenn::mjn {

struct GroupsTable {
    std::map<std::string, std::string> group_of;       // sample ID -> group
    std::map<std::string, std::string> supergroup_of;  // group -> supergroup; empty: one level

    bool has_supergroups() const { return !supergroup_of.empty(); }
};

// Every data line holds the same number of fields, two or three (more only under a header);
// a sample given two different groups, or a group two different supergroups, stops the
// reading with the file and line.
JobStatus parse_groups(std::string_view text, const std::string& file, GroupsTable& table);
JobStatus read_groups(const std::string& path, GroupsTable& table);

}  // namespace brenn::mjn
