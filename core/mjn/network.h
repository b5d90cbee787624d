#pragma once

// The median-joining network as the builder produces it and every writer and the drawing
// read it: taxa (observed haplotypes and median vectors), links between them, and the
// characters whose mutations lie on each link. Plain data, no behaviour: the builder fills
// it once; writers (FDI, STA, NEXUS, GraphML, haplotype table) and the layout and picture
// code only read it. Indices are stable: taxa[i] is taxon i everywhere, characters[k] is
// the k-th character the network was built on.

#include <cstddef>
#include <string>
#include <vector>

namespace brenn::mjn {

// One column of the RDF file that the network was built on.
struct Character {
    std::string name;    // the RDF column's short name, as the run log knows it
    std::size_t column;  // 0-based column in the RDF file
    int weight = 10;     // from the RDF weight line
};

struct Taxon {
    std::string name;           // observed: as written to the FDI; median: "mv1", "mv2", ...
    bool median = false;        // a median vector (no sample holds it)
    std::size_t frequency = 0;  // sum of the RDF frequency fields of its samples; 0 for medians
    std::vector<std::string> samples;  // sample IDs in RDF order; empty for medians
    std::string sequence;              // one symbol per used character
};

struct Link {
    std::size_t taxon1 = 0;  // index into Network::taxa
    std::size_t taxon2 = 0;
    std::vector<std::size_t> characters;  // indices into Network::characters, ascending
};

struct Network {
    std::string name;  // the data set's name (the RDF file's stem)
    double epsilon = 0;
    std::vector<Character> characters;  // the characters used, in RDF column order
    std::vector<Taxon> taxa;            // observed haplotypes first (RDF order), then medians
    std::vector<Link> links;
};

}  // namespace brenn::mjn
