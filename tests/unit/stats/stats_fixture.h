#pragma once

// Small studies written out by hand for the statistics' tests: each man a sequence of 0/1
// characters and a population; the sample and its distance table made the way the job makes
// them.

#include <string>
#include <vector>

#include "stats/haplotype_distances.h"
#include "stats/population_sample.h"

namespace brenn::test {

struct StudyMan {
    std::string sequence;
    std::size_t population;
};

struct Study {
    std::vector<std::string> sequences;  // kept alive for the sample's Man pointers
    stats::PopulationSample sample;
    stats::DistanceTable distances;
};

inline Study make_study(const std::vector<StudyMan>& men, std::vector<std::string> populations,
                        std::vector<std::string> supergroups = {},
                        std::vector<std::size_t> supergroup_of = {}) {
    Study s;
    for (const StudyMan& m : men)
        s.sequences.push_back(m.sequence);
    std::vector<stats::Man> listed;
    for (std::size_t i = 0; i < men.size(); ++i)
        listed.push_back({&s.sequences[i], men[i].population});
    s.sample = stats::collapse_men(listed, std::move(populations), std::move(supergroups),
                                   std::move(supergroup_of));
    s.distances = stats::DistanceTable(s.sample, 1);
    return s;
}

}  // namespace brenn::test
