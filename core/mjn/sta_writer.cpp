// The statistics file: a few lines about the network, then the section that filter mode
// reads, the number of links each character mutates on. That section comes last, because
// every line after its heading is read as "name : count".

#include <string>

#include "mjn/network_builder.h"
#include "mjn/network_files.h"

namespace brenn::mjn {

std::string sta_text(const Network& net, const NetworkCounts& counts) {
    std::size_t observed = 0;
    for (const Taxon& t : net.taxa)
        observed += !t.median;
    const std::vector<std::size_t> per_character = mutations_per_character(net);
    std::size_t recurrent = 0;
    for (std::size_t c : per_character)
        recurrent += c > 1;

    std::string out = "Median-joining network of " + net.name + " built by Brenn\n";
    out += "Epsilon: " + std::to_string(static_cast<long long>(net.epsilon)) + "\n";
    out += "Samples: " + std::to_string(counts.samples) + "\n";
    out += "Characters in the file: " + std::to_string(counts.characters_in_file) + "\n";
    out += "Characters used: " + std::to_string(net.characters.size()) + "\n";
    out += "Haplotypes: " + std::to_string(observed) + "\n";
    out += "Median vectors: " + std::to_string(net.taxa.size() - observed) + "\n";
    out += "Links: " + std::to_string(net.links.size()) + "\n";
    out += "Network length: " + std::to_string(network_length(net)) + " mutations (weighted " +
           std::to_string(weighted_length(net)) + ")\n";
    out += "Characters on more than one link: " + std::to_string(recurrent) + "\n\n";
    out += "Maximum number of mutations at character\n";
    for (std::size_t k = 0; k < net.characters.size(); ++k)
        out += net.characters[k].name + " : " + std::to_string(per_character[k]) + "\n";
    return out;
}

}  // namespace brenn::mjn
