#pragma once

#include <cstddef>
#include <string>

namespace brenn::gen {

// Inputs and outputs of the network stand-in.
struct StandinFiles {
    std::string run_log;  // Brenn.log of the PLINK run: short names of the characters
    std::string rdf;      // the RDF file of that run: the haplotypes
    std::string sta;      // written: statistics file
    std::string fdi;      // written: diagram file
};

struct StandinSummary {
    std::size_t characters = 0;
    std::size_t taxa = 0;
    std::size_t links = 0;
    std::size_t recurrent = 0;  // characters that mutate on more than one link
};

// Stands in for the external network program, so that the NETWORK job can be shown and
// exercised without it: the distinct haplotypes of the RDF file become taxa (a haplotype with
// unknown "N" sites joins the first taxon it agrees with), a minimum spanning tree over them
// becomes the network's links, each link carries the characters in which its two taxa differ,
// and the statistics file counts the links per character. Files are written the way the
// network program writes them: CRLF line ends, names padded with blanks to six characters.
bool write_network_standins(const StandinFiles& files, StandinSummary& summary, std::string& error);

}  // namespace brenn::gen
