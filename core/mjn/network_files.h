#pragma once

// The files written for a built network, each made as text first (so that nothing is written
// when any of them cannot be made) and named after the RDF file's stem:
//   STEM.fdi              the diagram in the network program's key;value layout, which the
//                         NETWORK job's annotation mode reads into the workbook of every link
//   STEM.sta              statistics ending with "Maximum number of mutations at character"
//                         and a "name : count" line per character, which filter mode reads
//   STEM_haplotypes.tsv   which samples each taxon holds
//   STEM.nex              NEXUS (TAXA, CHARACTERS recoded to 0/1, TRAITS with groups)
//   STEM.graphml          the network as GraphML for Cytoscape or Gephi
// Costs are linear in taxa, links and characters.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "mjn/network.h"
#include "mjn/placement.h"

namespace brenn::mjn {

// Counts of the run that the statistics file and the diagram's trailer report.
struct NetworkCounts {
    std::size_t samples = 0;  // samples the network was built from
    std::size_t characters_in_file = 0;
};

std::string fdi_text(const Network& net, const std::vector<Point>& points,
                     const NetworkCounts& counts);
std::string sta_text(const Network& net, const NetworkCounts& counts);
std::string haplotype_table_text(const Network& net);
// `group_of` maps sample IDs to groups; empty: no TRAITS block.
std::string nexus_text(const Network& net, const std::map<std::string, std::string>& group_of);
std::string graphml_text(const Network& net);

// A NEXUS word as it must be written: unchanged when it holds only letters, digits, "_" and
// ".", otherwise in single quotes with inner quotes doubled.
std::string nexus_word(const std::string& word);

}  // namespace brenn::mjn
