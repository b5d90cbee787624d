#pragma once

// The men of a population study as the statistics see them: each man's haplotype (his
// sequence over the characters the network build keeps, missing calls filled the same way)
// and his population, and each population's supergroup when the groups file has a second
// level. Men of one sequence are one distinct haplotype; every statistic here works on the
// number of men of each haplotype in each population, so that its cost grows with the
// distinct haplotypes (a few hundred in a thousand men of Y data), not with the men.
// Sequences are packed one bit per character for the distances (haplotype_distances.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brenn::stats {

// A haplotype and how many men of a population carry it.
struct HaplotypeCount {
    std::uint32_t haplotype = 0;
    std::uint32_t men = 0;
};

struct PopulationSample {
    std::vector<std::string> populations;    // names, in the order the tables list them
    std::vector<std::string> supergroups;    // names; empty: one level
    std::vector<std::size_t> supergroup_of;  // per population, into supergroups (two levels)
    // Per population, its haplotypes (ascending) with their men.
    std::vector<std::vector<HaplotypeCount>> counts;
    // Distinct haplotypes in first-seen order: packed bits (`words` per haplotype; bit k set
    // where character k has its second state) and one man's sequence as text.
    std::size_t characters = 0;
    std::size_t words = 0;
    std::vector<std::uint64_t> bits;
    std::vector<std::string> sequences;

    std::size_t haplotypes() const { return sequences.size(); }
    bool two_levels() const { return !supergroups.empty(); }
    const std::uint64_t* haplotype_bits(std::size_t h) const { return &bits[h * words]; }
    std::size_t men_of(std::size_t population) const;
    std::size_t men() const;
};

// One man as the job hands him over: his sequence (two states per character, no missing
// call) and his population, an index into the names.
struct Man {
    const std::string* sequence = nullptr;
    std::size_t population = 0;
};

// Collapses the men into distinct haplotypes and counts them per population. A character's
// second state is the first symbol that differs from the first man's; the sequences must
// all have the same length.
PopulationSample collapse_men(const std::vector<Man>& men, std::vector<std::string> populations,
                              std::vector<std::string> supergroups,
                              std::vector<std::size_t> supergroup_of);

// The men of several populations pooled into one count list (ascending by haplotype).
std::vector<HaplotypeCount> pooled_counts(const PopulationSample& sample,
                                          const std::vector<std::size_t>& populations);

}  // namespace brenn::stats
