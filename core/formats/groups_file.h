#pragma once

// The groups file of a network build: whitespace-separated "SAMPLE_ID GROUP" lines
// (population codes, sites). It feeds the TRAITS block of the NEXUS file. Text core with a
// path wrapper; the table costs one map entry per listed sample.

#include <map>
#include <string>
#include <string_view>

#include "common/job_status.h"

namespace brenn::mjn {

// Every non-blank line holds exactly two fields; anything else, or a sample given two
// different groups, stops the reading with the file and line.
JobStatus parse_groups(std::string_view text, const std::string& file,
                       std::map<std::string, std::string>& group_of);
JobStatus read_groups(const std::string& path, std::map<std::string, std::string>& group_of);

}  // namespace brenn::mjn
