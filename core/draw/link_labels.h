#pragma once

// The ISOGG label of each link: the links whose mutations hit SNPs that the ISOGG table lists
// are where the haplogroups split, and the picture names them there ("M269 R1b1a1b"). The
// mutation names are the RDF short names; the run log turns them into positions and the ISOGG
// table into markers and haplogroups, exactly as the NETWORK job classifies a SNP (short names
// the run log does not hold, padded ones trimmed, and positions the table does not list give
// nothing). Costs one table lookup per mutation.

#include <string>
#include <vector>

#include "common/isogg_table.h"
#include "mjn/network.h"
#include "network/run_log_reader.h"

namespace brenn::draw {

// One label per link, empty for a link without ISOGG markers. A label names the first
// classified mutation of the link (in character order) by its first marker and first
// haplogroup; "+k" counts the further classified mutations of the same link, which the link
// workbook lists in full.
std::vector<std::string> label_links(const mjn::Network& network, const RunLog& run_log,
                                     const IsoggTable& isogg);

}  // namespace brenn::draw
