#pragma once

// The whole drawing of a diagram file (FDI), as Brenn's build-network and the network program
// write it: every taxon with its frequency, its place (TAXON_X, TAXON_Y) and its pie (the
// TAXON_COLOR_PIEn / TAXON_PIE_FREQUENCYn pairs), and every link with the short names of its
// mutations. `brenn draw` redraws a diagram from it and build-network --layout takes a saved
// placement back. Lines the drawing does not need (display keys, STEINER_TREE and
// STEINER_NETWORK lines, the trailer) are passed over; CRLF line ends and the blanks the
// network program pads names with are taken off (a median vector's inner blanks, "mv   1",
// stay). A taxon line without a number where TAXON_X, TAXON_Y or TAXON_FREQUENCY should be,
// a link naming a taxon the file does not hold, and a file without taxa stop the reading with
// the file and line. Costs one pass over the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"

namespace brenn {

struct FdiSlice {
    std::uint32_t colour = 0;  // the network program's colour number: 0x00BBGGRR
    std::size_t frequency = 0;
};

struct FdiTaxon {
    std::string name;
    std::size_t frequency = 0;  // 0: a median vector
    long x = 0, y = 0;
    std::vector<FdiSlice> pie;
    std::size_t line = 0;
};

struct FdiLink {
    std::size_t taxon1 = 0, taxon2 = 0;  // indices into FdiDiagram::taxa
    std::vector<std::string> mutations;  // short names, trimmed
    // NUMBER_OF_MUTATIONS when the line has it, else the mutations named: what dating counts.
    std::size_t mutation_count = 0;
};

struct FdiDiagram {
    std::vector<FdiTaxon> taxa;
    std::vector<FdiLink> links;
};

JobStatus parse_fdi_diagram(std::string_view text, const std::string& file, FdiDiagram& diagram);
JobStatus read_fdi_diagram(const std::string& path, FdiDiagram& diagram);

// The same FDI text with the TAXON_X and TAXON_Y values of its taxon lines, in file order,
// replaced by `places` (one per taxon line; lines past the end keep theirs). Every other byte,
// line ends included, stays as it was, so a diagram saved with new places still opens in the
// network program and reads in the NETWORK job as before.
struct FdiPlace {
    long x = 0, y = 0;
};
std::string fdi_with_places(std::string_view text, const std::vector<FdiPlace>& places);

// "#RRGGBB" of a colour number as the network program writes it (red in the low byte).
std::string fdi_colour_hex(std::uint32_t colour);

}  // namespace brenn
