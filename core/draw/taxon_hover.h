#pragma once

// What the picture tells of each taxon under the mouse, whatever colours its pie: the men's
// called haplogroups, "R-P312 ×41, E-M2 ×3" (the calls' short names, the longhand where a
// call has none; most men first, then by name), written into the SVG's taxon record beside
// its groups. Costs one count per man of the network.

#include <map>
#include <string>
#include <vector>

#include "common/job_status.h"
#include "mjn/network.h"

namespace brenn::draw {

// Sample ID -> the name of his call as the hover text shows it.
JobStatus read_hover_haplogroups(const std::string& calls_path,
                                 std::map<std::string, std::string>& name_of);

// One text per taxon of `network` (empty for a median vector and for a taxon none of whose
// men has a call).
std::vector<std::string> describe_taxon_haplogroups(
    const mjn::Network& network, const std::map<std::string, std::string>& name_of);

}  // namespace brenn::draw
