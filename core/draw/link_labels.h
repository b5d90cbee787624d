#pragma once

// The ISOGG labels of the links: the links whose mutations hit SNPs that the ISOGG table lists
// are where the haplogroups split, and the picture names them there ("M269 R1b1a1b"). The
// mutation names are the RDF short names; the run log turns them into positions and the ISOGG
// table into markers and haplogroups, exactly as the NETWORK job classifies a SNP (short names
// the run log does not hold, padded ones trimmed, and positions the table does not list give
// nothing). Costs one table lookup per mutation.
//
// A real data set has hundreds of labelled links (the 1000 Genomes MEGA males: over 400), far
// more than a picture can carry legibly. So each haplogroup is named once, on the link that
// carries most of its markers, and when there are more than kMaxLinkLabels haplogroups only
// the shallowest ones are named: those with the shortest ISOGG longhand (R1b before R1b1a1b),
// as deep as kMaxLinkLabels allows. The link workbook lists every marker of every link.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/isogg_table.h"
#include "formats/run_log.h"
#include "mjn/network.h"

namespace brenn::draw {

inline constexpr std::size_t kMaxLinkLabels = 40;

// One label per link, empty for a link that names no haplogroup: the first marker of the
// haplogroup on that link (in character order) and the haplogroup, "M269 R1b1a1b". A link
// chosen for several haplogroups names the shallowest (ties: the first in alphabetical order).
std::vector<std::string> label_links(const mjn::Network& network, const RunLog& run_log,
                                     const IsoggTable& isogg,
                                     std::size_t max_labels = kMaxLinkLabels);

}  // namespace brenn::draw
