#pragma once

// Haplogroup calls at a chosen depth, for the frequency tables: the major haplogroup (the
// capitals that open the longhand, R for R1b1a1b, as the network picture's legend has it) or
// the first N runs of the ISOGG longhand (a run being the opening capitals, then each run of
// digits or of lower-case letters: depth 2 of R1b1a1b is R1, depth 3 is R1b). A name that is
// not of that shape ("A0-T") is kept whole past depth 1. The labels are ordered as the tree
// has them: depth first from the root, sister clades by name, so that related haplogroups
// stand side by side (D beside E, Q beside R); a label goes where the first of its clades
// goes. Cost: one tree placement per distinct call.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brenn {

struct HaplogroupLevel {
    bool major = true;
    std::size_t depth = 1;  // with major false: runs of the longhand kept, from 1
};

inline constexpr std::string_view kUnassigned = "unassigned";

// "major haplogroups" or "depth N of the ISOGG longhand", for titles and records.
std::string level_text(const HaplogroupLevel& level);

// The label of one call at the level; "unassigned" stays "unassigned".
std::string haplogroup_label(std::string_view longhand, const HaplogroupLevel& level);

struct LevelledCalls {
    std::vector<std::string> labels;    // the distinct labels in tree order, "unassigned" last
    std::vector<std::size_t> label_of;  // per call given, an index into labels
};

LevelledCalls level_calls(const std::vector<std::string>& longhands, const HaplogroupLevel& level);

}  // namespace brenn
