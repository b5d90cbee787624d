#pragma once

// A layout the user kept: build-network --layout FILE.fdi places each taxon where the saved
// diagram (an FDI written by build-network, or saved from the window after moving nodes) has a
// taxon of the same name, so that a figure redrawn after a change keeps its shape. A taxon the
// file does not hold (a new haplotype or median vector) stands at the mean of its placed
// neighbours, a step aside for each newcomer so that none hides another; one with no placed
// neighbour at all waits for its neighbours to be placed. A file that shares no taxon name with
// the network is an error naming it: it is the layout of another network.

#include <cstddef>
#include <string>

#include "common/job_status.h"
#include "draw/layout.h"
#include "mjn/network.h"

namespace brenn {

struct SavedLayoutSummary {
    std::size_t placed = 0;  // taxa at the file's coordinates
    std::size_t added = 0;   // taxa the file did not hold
};

JobStatus saved_layout(const mjn::Network& network, const std::string& fdi_path,
                       draw::Layout& layout, SavedLayoutSummary& summary);

}  // namespace brenn
