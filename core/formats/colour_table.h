#pragma once

// The user's own colours for the legend of a network picture: one "GROUP #RRGGBB" line per
// group (blank lines and lines opening with '#' are passed over), the file the window writes
// when colours are edited and that build-network and draw read with --colours. A group the
// table names takes its colour whatever the palette would give it; groups it does not name
// keep the palette's. A line with other than two fields, a colour not in #RRGGBB form, or a
// group given two colours stops the reading with the file and line.

#include <map>
#include <string>
#include <string_view>

#include "common/job_status.h"

namespace brenn {

using ColourTable = std::map<std::string, std::string>;  // group -> "#RRGGBB" (upper case)

JobStatus parse_colour_table(std::string_view text, const std::string& file, ColourTable& table);
JobStatus read_colour_table(const std::string& path, ColourTable& table);

// The table as the reader takes it back, groups in name order.
std::string colour_table_text(const ColourTable& table);

}  // namespace brenn
