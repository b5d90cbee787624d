#pragma once

// The per-man calls as a TAB-separated file, one header line, one line per man in sample
// order:
//
//   sample  haplogroup  short_name  markers  derived  ancestral  score  conflicts
//
// haplogroup is the clade's longhand name (the table's spelling without "~") or
// "unassigned"; short_name is like R-L21; markers are the derived SNPs at the clade itself
// (synonyms joined by "/", SNPs by ","); derived and ancestral count the calls on the path
// from the root; score is their share of consistent calls, three decimals; conflicts lists
// the derived calls off the path as marker(clade). Empty lists are written as "-". Also the
// count of men per major haplogroup, for summaries.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/job_status.h"
#include "haplogroups/haplogroup_caller.h"

namespace brenn {

struct SampleCall {
    std::string sample;
    HaplogroupCall call;
};

// "<base>_haplogroups.txt".
std::string haplogroup_calls_path(const std::string& output_base);

JobStatus write_haplogroup_calls(const std::string& path, const std::vector<SampleCall>& calls);

// Men per major haplogroup (the leading capitals of the call: R, E, BT), by name, with
// "unassigned" last when any man is.
std::vector<std::pair<std::string, std::size_t>> men_per_major_haplogroup(
    const std::vector<SampleCall>& calls);

}  // namespace brenn
