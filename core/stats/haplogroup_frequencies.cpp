#include "stats/haplogroup_frequencies.h"

namespace brenn::stats {

FrequencyTable haplogroup_frequencies(const std::vector<CalledMan>& men,
                                      std::vector<std::string> labels,
                                      const std::vector<std::string>& populations,
                                      const std::vector<std::string>& supergroups,
                                      const std::vector<std::size_t>& supergroup_of) {
    FrequencyTable t;
    t.labels = std::move(labels);
    const std::size_t L = t.labels.size();
    std::vector<FrequencyRow> by_population(populations.size());
    std::vector<FrequencyRow> by_supergroup(supergroups.size());
    FrequencyRow all{"all", "all", 0, std::vector<std::size_t>(L, 0)};
    for (std::size_t p = 0; p < populations.size(); ++p)
        by_population[p] = {"population", populations[p], 0, std::vector<std::size_t>(L, 0)};
    for (std::size_t g = 0; g < supergroups.size(); ++g)
        by_supergroup[g] = {"supergroup", supergroups[g], 0, std::vector<std::size_t>(L, 0)};
    auto add = [](FrequencyRow& row, std::size_t label) {
        ++row.men;
        ++row.counts[label];
    };
    for (const CalledMan& m : men) {
        add(by_population[m.population], m.label);
        if (!supergroups.empty())
            add(by_supergroup[supergroup_of[m.population]], m.label);
        add(all, m.label);
    }
    for (FrequencyRow& row : by_population)
        if (row.men > 0)
            t.rows.push_back(std::move(row));
    for (FrequencyRow& row : by_supergroup)
        if (row.men > 0)
            t.rows.push_back(std::move(row));
    t.rows.push_back(std::move(all));
    return t;
}

}  // namespace brenn::stats
