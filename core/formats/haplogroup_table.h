#pragma once

// The allele-aware haplogroup table: one line per marker, TAB-separated, no header:
//
//   marker  haplogroup  position  ancestral  derived
//
// This is the layout of the curated ISOGG tables (e.g. 211108.snps_isogg_curated.txt). Their
// quirks, and how they are read:
// - A marker name may repeat: the same SNP listed on several branches (a recurrent mutation,
//   often named with a ".1"/".2" suffix), or the same name under two clades. Every line is
//   kept; the caller weighs them (see haplogroup_caller.h).
// - Several markers share one position: synonyms of one SNP (the caller counts a SNP once per
//   clade) or different mutations at one site (different alleles; each is its own SNP).
// - A haplogroup ending in "~" is a provisional placement: the SNP lies somewhere at or below
//   that clade. The "~" is noted and dropped from the name; "P1~orK2b2a~" holds one inside
//   the name too, which the trunk table's aliases spell out.
// - Marker names with "^" or "^^" appended are the index's flag for a doubtful SNP; the name
//   is kept as written and the SNP is read like any other.
// - The position "NA" (a failed lift to another genome build) keeps the line for the tree but
//   gives it no position.
// - A haplogroup value that is not a clade ("Freq.Mut.SNPinR", a bare marker name such as
//   "FGC4964") is read here and left out when the tree places the lines.
// Lines with fewer than five fields, an empty field among the five, or a position that is
// neither decimal digits nor "NA" are malformed: counted and skipped. The whole 90,649-line
// table is held in memory (about 12 MB of strings).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"

namespace brenn {

struct HaplogroupTableLine {
    std::string marker;
    std::string haplogroup;  // as written, "~" included
    std::uint64_t position = 0;
    bool has_position = false;  // false for "NA"
    std::string ancestral;
    std::string derived;
};

struct HaplogroupTable {
    std::vector<HaplogroupTableLine> lines;
    std::size_t malformed_lines = 0;
    std::size_t first_malformed_line = 0;  // 1-based line number, 0 when there is none
};

// Reads the table from its text (line ends LF or CRLF, a UTF-8 byte-order mark skipped).
HaplogroupTable parse_haplogroup_table(std::string_view text);

// Reads the table from a file; a file that cannot be read, or holds no well-formed line,
// gives a failure naming it.
JobStatus read_haplogroup_table(const std::string& path, HaplogroupTable& table);

// True when the first non-blank line of `text` is a line of this layout: exactly five
// TAB-separated fields, none empty, the third a position. Tells this layout apart from the
// "marker;position;haplogroup" ISOGG table by content.
bool looks_like_haplogroup_table(std::string_view text);

// Splits one line of this layout into the five fields; false for a malformed line.
bool parse_haplogroup_table_line(std::string_view line, HaplogroupTableLine& out);

}  // namespace brenn
