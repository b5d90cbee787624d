#pragma once

// Small networks built by hand for the drawing tests: a tree of observed haplotypes with
// unobserved inner nodes as median vectors, links of one to a dozen mutations, men spread over
// a few populations, and a square (a reticulation) at one end. Deterministic: the same
// arguments give the same network.

#include <cstdint>
#include <string>

#include "mjn/network.h"

inline brenn::mjn::Network demo_network(std::size_t observed = 40, std::uint32_t seed = 7) {
    using namespace brenn::mjn;
    std::uint32_t state = seed;
    const auto next = [&state](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    Network n;
    n.name = "demo";
    std::size_t character = 0;
    const auto link = [&](std::size_t a, std::size_t b, std::size_t mutations) {
        Link l{a, b, {}};
        for (std::size_t k = 0; k < mutations; ++k) {
            n.characters.push_back({"snp" + std::to_string(character), character, 10});
            l.characters.push_back(character++);
        }
        n.links.push_back(l);
    };
    std::size_t sample = 0;
    for (std::size_t t = 0; t < observed; ++t) {
        Taxon taxon;
        taxon.name = "H_" + std::to_string(t + 1);
        taxon.frequency = 1 + (next(4) == 0 ? next(25) : next(3));
        for (std::size_t s = 0; s < taxon.frequency; ++s)
            taxon.samples.push_back("S" + std::to_string(++sample));
        n.taxa.push_back(taxon);
    }
    // Medians hang between observed taxa: every fifth observed taxon is joined through one.
    for (std::size_t t = 1; t < observed; ++t) {
        const std::size_t parent = next(static_cast<std::uint32_t>(t));
        const std::size_t mutations = next(6) == 0 ? 6 + next(7) : 1 + next(3);
        if (t % 5 == 0) {
            Taxon median;
            median.name = "mv" + std::to_string(n.taxa.size() - observed + 1);
            median.median = true;
            n.taxa.push_back(median);
            const std::size_t mv = n.taxa.size() - 1;
            link(parent, mv, 1);
            link(mv, t, mutations);
        } else {
            link(parent, t, mutations);
        }
    }
    // A square: the last two observed taxa also reach each other through a median.
    if (observed >= 4) {
        Taxon median;
        median.name = "mv" + std::to_string(n.taxa.size() - observed + 1);
        median.median = true;
        n.taxa.push_back(median);
        link(observed - 1, n.taxa.size() - 1, 1);
        link(observed - 2, n.taxa.size() - 1, 1);
    }
    return n;
}

// "S1 POP_A" lines for the demo network's men: four populations, every seventh man without
// a group, and two samples the network does not hold.
inline std::string demo_groups(const brenn::mjn::Network& n) {
    static const char* kPops[] = {"YRI", "CEU", "CHB", "PEL"};
    std::string text;
    std::size_t i = 0;
    for (const auto& taxon : n.taxa)
        for (const auto& s : taxon.samples) {
            if (++i % 7 != 0)
                text += s + "\t" + kPops[(i / 3 + taxon.name.size()) % 4] + "\n";
        }
    text += "NOT_IN_NETWORK_1 YRI\nNOT_IN_NETWORK_2 GBR\n";
    return text;
}
