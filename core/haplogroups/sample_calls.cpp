#include "haplogroups/sample_calls.h"

#include <map>

namespace brenn {

HaplogroupCallRow call_row_of(const SampleCall& c) {
    HaplogroupCallRow row{c.sample,       c.call.haplogroup, c.call.short_name, c.call.markers,
                          c.call.derived, c.call.ancestral,  std::nullopt,      c.call.conflicts};
    if (c.call.node != HaplogroupTree::kNotAClade)
        row.score = c.call.share;
    return row;
}

JobStatus write_haplogroup_calls(const std::string& path, const std::vector<SampleCall>& calls) {
    std::vector<HaplogroupCallRow> rows;
    rows.reserve(calls.size());
    for (const SampleCall& c : calls)
        rows.push_back(call_row_of(c));
    return write_haplogroup_calls(path, rows);
}

std::vector<std::pair<std::string, std::size_t>> men_per_major_haplogroup(
    const std::vector<SampleCall>& calls) {
    std::map<std::string, std::size_t> counts;
    std::size_t unassigned = 0;
    for (const SampleCall& c : calls) {
        if (c.call.node == HaplogroupTree::kNotAClade)
            ++unassigned;
        else
            ++counts[std::string(HaplogroupTree::major_of(c.call.haplogroup))];
    }
    std::vector<std::pair<std::string, std::size_t>> out(counts.begin(), counts.end());
    if (unassigned > 0)
        out.emplace_back("unassigned", unassigned);
    return out;
}

}  // namespace brenn
