#pragma once

// The network program's diagram file (FDI), the part of it this program reads: its link
// lines. A link line starts with "LINK_TAXON" and a digit and holds ";"-separated pieces, as
// the network program writes it
//
//   LINK_TAXON1;H_1;LINK_TAXON2;H_2;...;MUTATION1_NAME;rs123;MUTATION2_NAME;M9;...
//
// a "LINK_TAXON<n>" piece opening a group of four (the first taxon, a piece not read, the
// second taxon) and a "MUTATION<n>_NAME" piece followed by the short name of a mutation on
// the link. The reader says what each piece of a link line opens, read where it stands, and
// where the reading goes on after it; it does not decide which pieces the line's reading
// takes: a short name the run does not know is passed over by one piece only, so that the
// piece after it is read as a piece, and only the NETWORK job knows the run's names
// (network/fdi_links.h). Names keep the blanks the network program pads them with.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// "LINK_TAXON" followed by at least one digit, at the start of `text`.
bool starts_with_link_taxon(std::string_view text);
// "MUTATION", one or more digits, "_NAME", and nothing else.
bool is_mutation_piece(std::string_view piece);

// What one piece of a link line opens.
struct FdiPiece {
    enum class Kind {
        Other,     // a piece read for nothing (or a MUTATION piece that ends the line)
        Link,      // a LINK_TAXON piece: `first` and `second` are the link's two taxa
        Mutation,  // a MUTATION piece: `first` is the short name after it
    };
    Kind kind = Kind::Other;
    std::string first;
    std::string second;
    bool has_second = false;  // Link: false when the line ends inside the group
    std::size_t after = 0;    // the piece the reading goes on at when it takes this group
};

// A link line: its pieces (empty ones dropped), each as FdiPiece reads it.
struct FdiLinkLine {
    std::size_t line = 0;  // 1-based
    std::vector<FdiPiece> pieces;
};

// The link lines of FDI text, in file order; other lines are passed over, so the file has no
// line this reader refuses.
std::vector<FdiLinkLine> parse_fdi_text(std::string_view text);

// The same for the file at `path`; a file that cannot be read gives a failure naming it.
JobStatus read_fdi_file(const std::string& path, std::vector<FdiLinkLine>& links);

}  // namespace brenn
