#pragma once

// Which group each man belongs to, for the pies and the legend of the network picture. Two
// files give it: a groups file of whitespace-separated "SAMPLE_ID GROUP" lines (population
// codes, sites, anything the user sorts men by), and the PLINK job's haplogroup calls, where
// a man's group is his major haplogroup. Both readers take the text and the file's name (for
// messages); thin wrappers read a path. A table of a few thousand men costs a hash map of
// their IDs; nothing else is kept.

#include <map>
#include <string>
#include <string_view>

#include "common/job_status.h"
#include "formats/groups_file.h"

namespace brenn::draw {

struct SampleGroups {
    std::map<std::string, std::string> group_of;       // sample ID -> group
    std::map<std::string, std::string> supergroup_of;  // group -> supergroup; empty: one level
    std::string heading;                               // the legend's heading
    std::string ungrouped_label;                       // the grey slice of men without one
    std::map<std::string, std::string> colour_of{};     // the user's colours: group -> #RRGGBB
};

// The groups file as the network build reads it (formats/groups_file.h: two or three fields a
// line, a sample in two groups is an error naming file and line), with the legend's wording.
SampleGroups population_groups(mjn::GroupsTable table);
// The same men grouped by the second level (the continents of the populations): each man's
// group is his group's supergroup, and there is no level above.
SampleGroups supergroups_of(const SampleGroups& groups);
JobStatus parse_sample_groups(std::string_view text, const std::string& file_name,
                              SampleGroups& groups);

// The haplogroup calls file: TAB-separated with one header line; column 1 the sample ID,
// column 2 the haplogroup in ISOGG longhand or "unassigned". A man's group is the major
// haplogroup, the capitals that open the longhand (R1b1a1b -> R, A0-T -> A, BT), as the
// haplogroup summary counts them, so that a picture of a thousand men has a legend of a dozen
// colours, not hundreds; "unassigned" men fall into the grey slice. A line with fewer than two
// fields stops the reading.
JobStatus parse_haplogroup_calls(std::string_view text, const std::string& file_name,
                                 SampleGroups& groups);
JobStatus read_haplogroup_calls(const std::string& path, SampleGroups& groups);

// The same file's calls as written: sample ID -> longhand or "unassigned", for the
// haplotype table. A sample listed twice with two different calls is an error naming the line.
JobStatus parse_called_haplogroups(std::string_view text, const std::string& file_name,
                                   std::map<std::string, std::string>& call_of);
JobStatus read_called_haplogroups(const std::string& path,
                                  std::map<std::string, std::string>& call_of);

// Whether the pies (and the NEXUS traits) go by haplogroup: when calls are given, and either
// no groups are or the user chose haplogroups.
bool colours_by_haplogroup(const std::string& haplogroups_file, bool have_groups,
                           bool haplogroup_chosen);

}  // namespace brenn::draw
