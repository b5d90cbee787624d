#include "stats/population_sample.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>

namespace brenn::stats {

std::size_t PopulationSample::men_of(std::size_t population) const {
    std::size_t n = 0;
    for (const HaplotypeCount& c : counts[population])
        n += c.men;
    return n;
}

std::size_t PopulationSample::men() const {
    std::size_t n = 0;
    for (std::size_t p = 0; p < counts.size(); ++p)
        n += men_of(p);
    return n;
}

PopulationSample collapse_men(const std::vector<Man>& men, std::vector<std::string> populations,
                              std::vector<std::string> supergroups,
                              std::vector<std::size_t> supergroup_of) {
    PopulationSample s;
    s.populations = std::move(populations);
    s.supergroups = std::move(supergroups);
    s.supergroup_of = std::move(supergroup_of);
    s.counts.resize(s.populations.size());
    if (men.empty())
        return s;
    s.characters = men.front().sequence->size();
    s.words = (s.characters + 63) / 64;
    const std::string& first = *men.front().sequence;

    std::unordered_map<std::string_view, std::uint32_t> index;
    std::vector<std::map<std::uint32_t, std::uint32_t>> per_population(s.populations.size());
    for (const Man& m : men) {
        const std::string& seq = *m.sequence;
        auto [it, fresh] = index.try_emplace(std::string_view(seq),
                                             static_cast<std::uint32_t>(s.sequences.size()));
        if (fresh) {
            s.sequences.push_back(seq);
            s.bits.resize(s.bits.size() + s.words, 0);
            std::uint64_t* row = &s.bits[s.bits.size() - s.words];
            for (std::size_t k = 0; k < s.characters; ++k)
                if (seq[k] != first[k])
                    row[k / 64] |= std::uint64_t{1} << (k % 64);
        }
        ++per_population[m.population][it->second];
    }
    for (std::size_t p = 0; p < per_population.size(); ++p)
        for (const auto& [h, n] : per_population[p])
            s.counts[p].push_back({h, n});
    return s;
}

std::vector<HaplotypeCount> pooled_counts(const PopulationSample& sample,
                                          const std::vector<std::size_t>& populations) {
    std::map<std::uint32_t, std::uint32_t> pooled;
    for (std::size_t p : populations)
        for (const HaplotypeCount& c : sample.counts[p])
            pooled[c.haplotype] += c.men;
    std::vector<HaplotypeCount> out;
    out.reserve(pooled.size());
    for (const auto& [h, n] : pooled)
        out.push_back({h, n});
    return out;
}

}  // namespace brenn::stats
