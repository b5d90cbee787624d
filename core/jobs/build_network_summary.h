#pragma once

// The account of a network build that the command line prints and the window shows: samples
// and characters kept and left out (by name), filled calls, the network's counts, its
// recurrent characters and the files written.

#include <string>
#include <vector>

#include "jobs/build_network_job.h"

namespace brenn::mjn {

std::string build_network_summary_text(const BuildNetworkParams& params,
                                       const BuildNetworkSummary& summary);

// The same without the files written: its count lines, as the window's run summary lists them.
std::vector<std::string> build_network_summary_lines(const BuildNetworkParams& params,
                                                     const BuildNetworkSummary& summary);

}  // namespace brenn::mjn
