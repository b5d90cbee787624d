#pragma once

// Where the user moved the texts beside the links of a saved diagram: the small side file
// STEM_labels.tsv the window writes next to STEM.fdi with "Save layout". One header line, then
// "LINK<TAB>KIND<TAB>DX<TAB>DY" lines: the link's index in the FDI (from 0), "label" for its
// ISOGG label or "count" for its mutation count, and the offset in points of the printed
// picture from where the placement puts the text. A line of another form stops the reading
// with the file and line.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "common/job_status.h"

namespace brenn {

struct LabelOffset {
    double dx = 0, dy = 0;
};

// (link, 0 label / 1 count) -> offset.
using LabelOffsets = std::map<std::pair<std::size_t, int>, LabelOffset>;

JobStatus parse_label_offsets(std::string_view text, const std::string& file,
                              LabelOffsets& offsets);
std::string label_offsets_text(const LabelOffsets& offsets);

}  // namespace brenn
