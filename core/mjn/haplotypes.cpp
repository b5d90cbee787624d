#include "mjn/haplotypes.h"

#include <string_view>
#include <unordered_map>

namespace brenn::mjn {

std::vector<Haplotype> collapse_haplotypes(const RdfData& rdf, const CleanData& clean) {
    std::vector<Haplotype> haplotypes;
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(clean.sequences.size());
    for (std::size_t i = 0; i < clean.sequences.size(); ++i) {
        const std::string& seq = clean.sequences[i];
        auto [it, fresh] = index.try_emplace(seq, haplotypes.size());
        if (fresh)
            haplotypes.push_back({seq, 0, {}});
        Haplotype& h = haplotypes[it->second];
        h.frequency += rdf.records[clean.samples[i]].frequency;
        h.records.push_back(clean.samples[i]);
    }
    return haplotypes;
}

std::vector<Haplotype> collapse_haplotypes(const RdfData& rdf, const CleanHaplotypes& clean) {
    std::vector<Haplotype> haplotypes(clean.sequences.size());
    for (std::size_t h = 0; h < haplotypes.size(); ++h)
        haplotypes[h].sequence = clean.sequences[h];
    for (std::size_t i = 0; i < clean.samples.size(); ++i) {
        Haplotype& h = haplotypes[clean.sequence_of[i]];
        h.frequency += rdf.records[clean.samples[i]].frequency;
        h.records.push_back(clean.samples[i]);
    }
    return haplotypes;
}

}  // namespace brenn::mjn
