#pragma once

// The haplogroup frequency table: per population (and per supergroup with two levels, and
// for all men) how many men carry each haplogroup label (haplogroups/haplogroup_levels.h
// makes the labels and their order). Counting only; the shares are the counts over the row's
// men. Cost: one pass over the men.

#include <cstddef>
#include <string>
#include <vector>

namespace brenn::stats {

struct FrequencyRow {
    std::string level;  // "population", "supergroup" or "all"
    std::string group;
    std::size_t men = 0;
    std::vector<std::size_t> counts;  // one per label
};

struct FrequencyTable {
    std::vector<std::string> labels;
    std::vector<FrequencyRow> rows;
};

// One man: his population (an index into `populations`) and his label.
struct CalledMan {
    std::size_t population = 0;
    std::size_t label = 0;
};

FrequencyTable haplogroup_frequencies(const std::vector<CalledMan>& men,
                                      std::vector<std::string> labels,
                                      const std::vector<std::string>& populations,
                                      const std::vector<std::string>& supergroups,
                                      const std::vector<std::size_t>& supergroup_of);

}  // namespace brenn::stats
