#include "draw/link_labels.h"

#include <algorithm>
#include <map>

namespace brenn::draw {

namespace {

std::string_view first_piece(std::string_view joined) {
    return joined.substr(0, joined.find('/'));
}

// Where a haplogroup's markers lie: the link carrying most of them, and its first marker there.
struct Placement {
    std::size_t link = 0;
    std::size_t markers = 0;
    std::string marker;
};

}  // namespace

std::vector<std::string> label_links(const mjn::Network& network, const RunLog& run_log,
                                     const IsoggTable& isogg, std::size_t max_labels) {
    std::map<std::string, Placement> best;  // haplogroup -> its link
    std::map<std::string, Placement> on_link;
    for (std::size_t l = 0; l < network.links.size(); ++l) {
        on_link.clear();
        for (std::size_t c : network.links[l].characters) {
            const auto run_index = run_log.find_short_name(network.characters[c].name);
            // A short name several SNPs of an older run log share places none of them.
            if (!run_index || run_log.clash_size(*run_index) > 0)
                continue;
            const auto entry = isogg.entry_at(run_log.positions[*run_index]);
            if (!entry)
                continue;
            Placement& p = on_link[std::string(first_piece(entry->haplogroups))];
            if (p.markers++ == 0) {
                p.link = l;
                p.marker = first_piece(entry->markers);
            }
        }
        for (auto& [haplogroup, placement] : on_link) {
            auto [it, inserted] = best.try_emplace(haplogroup, placement);
            if (!inserted && placement.markers > it->second.markers)
                it->second = placement;
        }
    }

    // The deepest name length that keeps the labels within max_labels.
    std::vector<std::size_t> lengths;
    lengths.reserve(best.size());
    for (const auto& entry : best)
        lengths.push_back(entry.first.size());
    std::sort(lengths.begin(), lengths.end());
    std::size_t deepest = lengths.empty() ? 0 : lengths.back();
    if (lengths.size() > max_labels) {
        deepest = max_labels == 0 ? 0 : lengths[max_labels - 1];
        if (lengths[max_labels] == deepest)  // a length that does not fit whole stays out
            --deepest;
    }

    std::vector<std::string> labels(network.links.size());
    std::vector<std::size_t> named_length(network.links.size(), 0);
    for (const auto& [haplogroup, placement] : best) {
        if (haplogroup.size() > deepest)
            continue;
        std::size_t& length = named_length[placement.link];
        if (length != 0 && length <= haplogroup.size())
            continue;
        length = haplogroup.size();
        labels[placement.link] = placement.marker + ' ' + haplogroup;
    }
    return labels;
}

}  // namespace brenn::draw
