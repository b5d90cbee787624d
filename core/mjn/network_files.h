#pragma once

// The files written for a built network, each made as text first (so that nothing is written
// when any of them cannot be made) and named after the RDF file's stem:
//   STEM.fdi              the diagram in the network program's key;value layout, which the
//                         NETWORK job's annotation mode reads into the workbook of every link
//   STEM.sta              statistics ending with "Maximum number of mutations at character"
//                         and a "name : count" line per character, which filter mode reads
//   STEM_haplotypes.tsv   which samples each taxon holds (and, with haplogroup calls, their
//                         haplogroup)
//   STEM.nex              NEXUS (TAXA, CHARACTERS recoded to 0/1, TRAITS with groups or
//                         major haplogroups)
//   STEM.graphml          the network as GraphML for Cytoscape or Gephi
// Costs are linear in taxa, links and characters.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "mjn/network.h"

namespace brenn::mjn {

// Where a taxon stands in the diagram file (TAXON_X, TAXON_Y), in whole diagram units.
struct Point {
    long x = 0;
    long y = 0;
};

// Counts of the run that the statistics file and the diagram's trailer report.
struct NetworkCounts {
    std::size_t samples = 0;  // samples the network was built from
    std::size_t characters_in_file = 0;
};

std::string fdi_text(const Network& net, const std::vector<Point>& points,
                     const NetworkCounts& counts);
std::string sta_text(const Network& net, const NetworkCounts& counts);
// `call_of` maps sample IDs to their haplogroup calls; null: no haplogroup column.
std::string haplotype_table_text(const Network& net,
                                 const std::map<std::string, std::string>* call_of = nullptr);
// A taxon's haplogroup from the calls of its men (men the calls do not list are passed over):
// the call they share; "-" when none is listed; when they differ, every call with its number
// of men, the most frequent first (ties in name order), as "R1b1a1b:3,R1a:1", so that a
// taxon whose men were called apart shows it instead of hiding it behind one name.
std::string taxon_haplogroup(const Taxon& taxon, const std::map<std::string, std::string>& call_of);
// `group_of` maps sample IDs to groups (or major haplogroups); empty: no TRAITS block.
std::string nexus_text(const Network& net, const std::map<std::string, std::string>& group_of);
std::string graphml_text(const Network& net);

// A NEXUS word as it must be written: unchanged when it holds only letters, digits, "_" and
// ".", otherwise in single quotes with inner quotes doubled.
std::string nexus_word(const std::string& word);

}  // namespace brenn::mjn
