#pragma once

// The calls of the men of one run, as the haplogroup job hands them on: written to the calls
// file (formats/haplogroup_calls_file.h) and counted per major haplogroup for the summaries.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/job_status.h"
#include "formats/haplogroup_calls_file.h"
#include "haplogroups/haplogroup_caller.h"

namespace brenn {

struct SampleCall {
    std::string sample;
    HaplogroupCall call;
};

// The calls file's line of one man: no score when he is unassigned.
HaplogroupCallRow call_row_of(const SampleCall& call);

// Writes the calls file, one line per man in the order given.
JobStatus write_haplogroup_calls(const std::string& path, const std::vector<SampleCall>& calls);

// Men per major haplogroup (the leading capitals of the call: R, E, BT), by name, with
// "unassigned" last when any man is.
std::vector<std::pair<std::string, std::size_t>> men_per_major_haplogroup(
    const std::vector<SampleCall>& calls);

}  // namespace brenn
