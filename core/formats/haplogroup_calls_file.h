#pragma once

// The per-man haplogroup calls file, "<base>_haplogroups.txt": TAB-separated, one header
// line, one line per man in sample order:
//
//   sample  haplogroup  short_name  markers  derived  ancestral  score  conflicts
//
// haplogroup is the clade's longhand name (the table's spelling without "~") or
// "unassigned"; short_name is like R-L21; markers are the derived SNPs at the clade itself
// (synonyms joined by "/", SNPs by ","); derived and ancestral count the calls on the path
// from the root; score is their share of consistent calls, three decimals; conflicts lists
// the derived calls off the path as marker(clade). Empty lists are written as "-".
//
// The haplogroup job writes it from its calls (haplogroups/sample_calls.h); the network
// build reads back the first three columns, to colour the pies, fill the haplotype table and
// find the men of a clade.
// Writer and reader stand here together so that the layout is written down once.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// One man's line as written.
struct HaplogroupCallRow {
    std::string sample;
    std::string haplogroup;  // longhand, or "unassigned"
    std::string short_name;
    std::string markers;
    std::size_t derived = 0;
    std::size_t ancestral = 0;
    std::optional<double> score;  // none for an unassigned man
    std::string conflicts;
};

// "<base>_haplogroups.txt".
std::string haplogroup_calls_path(const std::string& output_base);

JobStatus write_haplogroup_calls(const std::string& path,
                                 const std::vector<HaplogroupCallRow>& rows);

// One man's call as read back: the first three columns, blanks at their ends trimmed.
struct CalledHaplogroup {
    std::string sample;
    std::string haplogroup;  // longhand, or "unassigned"
    std::size_t line = 0;    // 1-based
    std::string short_name;  // empty when the line has no third column
};

// The calls of calls-file text, in file order: the first line is the header, blank lines are
// passed over, and every other line needs a sample ID and a haplogroup separated by a TAB
// (the short name is read when present, further columns are not). A line without them stops
// the reading with `file` and the line; the calls before it are kept, so that a caller
// applying them in order meets its own faults in file order too.
JobStatus parse_haplogroup_calls_text(std::string_view text, const std::string& file,
                                      std::vector<CalledHaplogroup>& calls);

// The same for the file at `path`; a file that cannot be read gives a failure naming it.
JobStatus read_haplogroup_calls_file(const std::string& path, std::vector<CalledHaplogroup>& calls);

}  // namespace brenn
