/*
 * Builds the position-keyed tables of the run log and looks slots up in them. The columns are
 * sized once all positions are known, so that one slot number indexes them all.
 */
#include "network/snp_tables.h"

namespace brenn {

// The key is copied into a string because the map is looked up by std::string.
std::optional<std::size_t> SnpTables::slot_of(std::string_view position) const {
    auto it = slot_of_position.find(std::string(position));
    if (it == slot_of_position.end())
        return std::nullopt;
    return it->second;
}

SnpTables build_snp_tables(const RunLog& log) {
    SnpTables t;
    t.slot_of_run_index.reserve(log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        // The next free slot number is used only when the position is new: positions A, B, A give
        // slots 0, 1, 0.
        auto [it, inserted] = t.slot_of_position.try_emplace(log.positions[i], t.positions.size());
        if (inserted) {
            t.positions.push_back(log.positions[i]);
            t.unclassified_name.emplace_back();
        }
        // A later SNP at the same position gives the position its name.
        t.unclassified_name[it->second] = log.names[i];
        t.slot_of_run_index.push_back(it->second);
    }
    const std::size_t n = t.positions.size();
    t.unclassified.assign(n, 1);
    t.classified.assign(n, 0);
    t.classified_name.resize(n);
    t.classified_marker.resize(n);
    t.classified_haplogroup.resize(n);
    t.recurrent.resize(n);
    return t;
}

}  // namespace brenn
