#pragma once

// The account of a run with clades: for a single network the build's own account, for a
// split run a line per clade's network and the men left out of every clade; then the clade
// table as the terminal shows it (aligned columns) and the note on years; then the files.

#include <string>
#include <vector>

#include "jobs/clade_networks.h"

namespace brenn::mjn {

std::vector<std::string> clade_networks_summary_lines(const BuildNetworkParams& params,
                                                      const CladeNetworksSummary& summary);
std::string clade_networks_summary_text(const BuildNetworkParams& params,
                                        const CladeNetworksSummary& summary);

// The clade table as aligned columns, the header first; `brenn date` prints the file's own
// TAB-separated text instead.
std::vector<std::string> clade_table_lines(const std::vector<CladeTableRow>& rows);

}  // namespace brenn::mjn
