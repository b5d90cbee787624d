#pragma once

// The network program's statistics file (STA), the part of it this program reads: after the
// line "Maximum number of mutations at character", one line per character of the network,
// "SHORT_NAME : COUNT". The reader hands over every such line as it stands (the short name
// padded as the network program pads it, the count as text) with its line number; what a
// count means for the SNPs of a run is the NETWORK job's to say (network/sta_characters.h).
// A file of a few thousand characters costs a few strings per character.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// The line after which the STA file lists the mutation count of every character.
inline constexpr std::string_view kStaCountsHeader = "Maximum number of mutations at character";

// One data line after the header.
struct StaCharacter {
    std::string short_name;  // the first piece, blanks kept
    std::string count;       // the second piece, unchanged
    std::size_t line = 0;    // 1-based
};

// Splits an STA data line at every blank-colon-blank separator (white space, ":", white
// space), dropping empty pieces.
void split_sta_data_line(std::string_view line, std::vector<std::string_view>& pieces);

// The characters of STA text, in file order. Lines up to the header line, and data lines
// with fewer than two pieces, are passed over: the file has no line this reader refuses.
std::vector<StaCharacter> parse_sta_text(std::string_view text);

// The same for the file at `path`; a file that cannot be read gives a failure naming it.
JobStatus read_sta_file(const std::string& path, std::vector<StaCharacter>& characters);

}  // namespace brenn
