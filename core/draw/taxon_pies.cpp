#include "draw/taxon_pies.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "draw/legend_palette.h"

namespace brenn::draw {

TaxonPies compose_pies(const mjn::Network& network, const SampleGroups* groups) {
    TaxonPies pies;
    pies.pies.resize(network.taxa.size());
    if (groups == nullptr) {
        for (std::size_t t = 0; t < network.taxa.size(); ++t)
            if (!network.taxa[t].median)
                pies.pies[t].push_back({kUngrouped, network.taxa[t].samples.size()});
        return pies;
    }
    pies.heading = groups->heading;
    pies.ungrouped_label = groups->ungrouped_label;

    std::map<std::string, std::size_t> men_of_group;
    std::unordered_set<std::string_view> in_network;
    for (const mjn::Taxon& taxon : network.taxa)
        for (const std::string& sample : taxon.samples) {
            in_network.insert(sample);
            if (auto it = groups->group_of.find(sample); it != groups->group_of.end())
                ++men_of_group[it->second];
        }
    // Keyed by (supergroup, group): one level sorts by group alone.
    std::map<std::pair<std::string, std::string>, std::size_t> ordered;
    for (const auto& [name, men] : men_of_group) {
        const auto it = groups->supergroup_of.find(name);
        ordered[{it == groups->supergroup_of.end() ? std::string() : it->second, name}] = men;
    }
    std::map<std::string_view, std::size_t> index_of;
    std::vector<LegendEntry> entries;
    for (const auto& [key, men] : ordered) {
        pies.groups.push_back(key.second);
        pies.group_men.push_back(men);
        entries.push_back({key.second, key.first});
    }
    for (std::size_t g = 0; g < pies.groups.size(); ++g)
        index_of[pies.groups[g]] = g;
    if (!groups->supergroup_of.empty())
        for (const LegendEntry& e : entries)
            pies.families.push_back(e.family);
    pies.colours = legend_colours(entries, groups->colour_of);
    for (const auto& entry : groups->group_of)
        if (!in_network.contains(entry.first))
            ++pies.unknown_samples;

    std::vector<std::size_t> counts(pies.groups.size());
    for (std::size_t t = 0; t < network.taxa.size(); ++t) {
        std::fill(counts.begin(), counts.end(), 0);
        std::size_t ungrouped = 0;
        for (const std::string& sample : network.taxa[t].samples) {
            auto it = groups->group_of.find(sample);
            if (it == groups->group_of.end())
                ++ungrouped;
            else
                ++counts[index_of[it->second]];
        }
        for (std::size_t g = 0; g < counts.size(); ++g)
            if (counts[g] > 0)
                pies.pies[t].push_back({g, counts[g]});
        if (ungrouped > 0)
            pies.pies[t].push_back({kUngrouped, ungrouped});
        pies.ungrouped_men += ungrouped;
    }
    return pies;
}

std::string describe_pie(const TaxonPies& pies, std::size_t taxon) {
    std::string text;
    if (!pies.has_groups())
        return text;
    for (const Slice& slice : pies.pies[taxon]) {
        if (!text.empty())
            text += ", ";
        text += slice.group == kUngrouped ? pies.ungrouped_label : pies.groups[slice.group];
        text += ' ';
        text += std::to_string(slice.men);
    }
    return text;
}

}  // namespace brenn::draw
