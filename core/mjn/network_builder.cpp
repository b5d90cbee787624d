#include "mjn/network_builder.h"

#include <algorithm>
#include <thread>

#include "mjn/haplotypes.h"
#include "mjn/packed_sequences.h"

namespace brenn::mjn {

namespace {

unsigned worker_threads(unsigned asked) {
    if (asked > 0)
        return asked;
    return std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
}

// The two states of each used character, in the order the kept samples show them (the
// haplotypes come in the order of their first sample); a sequence has bit 1 where it holds
// the second state.
std::vector<std::string> character_states(std::size_t characters,
                                          const std::vector<Haplotype>& haplotypes) {
    std::vector<std::string> states(characters);
    for (const Haplotype& h : haplotypes)
        for (std::size_t k = 0; k < h.sequence.size(); ++k)
            if (states[k].size() < 2 && states[k].find(h.sequence[k]) == std::string::npos)
                states[k] += h.sequence[k];
    return states;
}

std::vector<std::uint64_t> pack(const BitLayout& layout, const std::vector<Haplotype>& haplotypes,
                                const std::vector<std::string>& states) {
    std::vector<std::uint64_t> rows(haplotypes.size() * layout.words(), 0);
    for (std::size_t i = 0; i < haplotypes.size(); ++i)
        for (std::size_t k = 0; k < states.size(); ++k)
            if (haplotypes[i].sequence[k] == states[k][1])
                rows[i * layout.words() + layout.word_of(k)] |= layout.mask_of(k);
    return rows;
}

std::string unpack(const BitLayout& layout, const std::uint64_t* row,
                   const std::vector<std::string>& states) {
    std::string seq(states.size(), ' ');
    for (std::size_t k = 0; k < states.size(); ++k)
        seq[k] = states[k][(row[layout.word_of(k)] & layout.mask_of(k)) != 0 ? 1 : 0];
    return seq;
}

JobStatus build_from(const RdfData& rdf, const std::vector<std::size_t>& columns,
                     const std::vector<Haplotype>& haplotypes, const BuildOptions& options,
                     Network& out, BuildSeconds* seconds) {
    out = Network{};
    out.epsilon = static_cast<double>(options.epsilon);
    std::vector<int> weights;
    for (std::size_t c : columns) {
        out.characters.push_back({rdf.names[c], c, rdf.weights[c]});
        weights.push_back(rdf.weights[c]);
    }
    std::int64_t total_weight = 0;
    for (int w : weights)
        total_weight += w;
    if (total_weight > std::int64_t{0xFFFFFFFF})
        return JobStatus::too_large("",
                                    "the weights of the characters add up to more than 4294967295");

    const std::vector<std::string> states = character_states(columns.size(), haplotypes);
    const BitLayout layout(weights);
    MjGraph graph;
    if (JobStatus st = median_joining(layout, pack(layout, haplotypes, states), haplotypes.size(),
                                      options.epsilon, options.limits,
                                      worker_threads(options.threads), options.progress, graph);
        !st.succeeded())
        return st;
    if (seconds != nullptr)
        *seconds = {graph.spanning_seconds, graph.median_seconds};

    const std::size_t taxa = graph.rows.size() / std::max<std::size_t>(layout.words(), 1);
    const std::size_t total = layout.words() == 0 ? haplotypes.size() : taxa;
    for (std::size_t i = 0; i < total; ++i) {
        Taxon t;
        if (i < haplotypes.size()) {
            t.name = "H_" + std::to_string(i + 1);
            t.frequency = haplotypes[i].frequency;
            for (std::size_t r : haplotypes[i].records)
                t.samples.push_back(rdf.records[r].id);
            t.sequence = haplotypes[i].sequence;
        } else {
            t.name = "mv" + std::to_string(i - haplotypes.size() + 1);
            t.median = true;
            t.sequence = unpack(layout, graph.rows.data() + i * layout.words(), states);
        }
        out.taxa.push_back(std::move(t));
    }
    for (const auto& [a, b] : graph.links) {
        Link link{a, b, {}};
        const std::string& sa = out.taxa[a].sequence;
        const std::string& sb = out.taxa[b].sequence;
        for (std::size_t k = 0; k < sa.size(); ++k)
            if (sa[k] != sb[k])
                link.characters.push_back(k);
        out.links.push_back(std::move(link));
    }
    return JobStatus::ok();
}

}  // namespace

JobStatus build_network(const RdfData& rdf, const CleanData& clean, const BuildOptions& options,
                        Network& out) {
    return build_from(rdf, clean.columns, collapse_haplotypes(rdf, clean), options, out, nullptr);
}

JobStatus build_network(const RdfData& rdf, const CleanHaplotypes& clean,
                        const BuildOptions& options, Network& out, BuildSeconds* seconds) {
    return build_from(rdf, clean.columns, collapse_haplotypes(rdf, clean), options, out, seconds);
}

std::size_t network_length(const Network& net) {
    std::size_t n = 0;
    for (const Link& l : net.links)
        n += l.characters.size();
    return n;
}

std::int64_t weighted_length(const Network& net) {
    std::int64_t n = 0;
    for (const Link& l : net.links)
        for (std::size_t k : l.characters)
            n += net.characters[k].weight;
    return n;
}

std::vector<std::size_t> mutations_per_character(const Network& net) {
    std::vector<std::size_t> count(net.characters.size(), 0);
    for (const Link& l : net.links)
        for (std::size_t k : l.characters)
            ++count[k];
    return count;
}

}  // namespace brenn::mjn
