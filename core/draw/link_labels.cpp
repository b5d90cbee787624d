#include "draw/link_labels.h"

namespace brenn::draw {

namespace {

std::string_view first_piece(std::string_view joined) {
    return joined.substr(0, joined.find('/'));
}

}  // namespace

std::vector<std::string> label_links(const mjn::Network& network, const RunLog& run_log,
                                     const IsoggTable& isogg) {
    std::vector<std::string> labels(network.links.size());
    for (std::size_t l = 0; l < network.links.size(); ++l) {
        std::size_t classified = 0;
        for (std::size_t c : network.links[l].characters) {
            const auto run_index = run_log.find_short_name(network.characters[c].name);
            if (!run_index)
                continue;
            const auto entry = isogg.entry_at(run_log.positions[*run_index]);
            if (!entry)
                continue;
            if (classified++ == 0) {
                labels[l] = first_piece(entry->markers);
                labels[l] += ' ';
                labels[l] += first_piece(entry->haplogroups);
            }
        }
        if (classified > 1)
            labels[l] += " +" + std::to_string(classified - 1);
    }
    return labels;
}

}  // namespace brenn::draw
