#include "draw/taxon_hover.h"

#include <algorithm>
#include <utility>

#include "formats/haplogroup_calls_file.h"

namespace brenn::draw {

JobStatus read_hover_haplogroups(const std::string& calls_path,
                                 std::map<std::string, std::string>& name_of) {
    std::vector<CalledHaplogroup> calls;
    if (JobStatus status = read_haplogroup_calls_file(calls_path, calls); !status.succeeded())
        return status;
    name_of.clear();
    for (const CalledHaplogroup& call : calls)
        name_of.emplace(call.sample, call.short_name.empty() ? call.haplogroup : call.short_name);
    return JobStatus::ok();
}

std::vector<std::string> describe_taxon_haplogroups(
    const mjn::Network& network, const std::map<std::string, std::string>& name_of) {
    std::vector<std::string> texts(network.taxa.size());
    for (std::size_t t = 0; t < network.taxa.size(); ++t) {
        std::map<std::string, std::size_t> men_of;
        for (const std::string& sample : network.taxa[t].samples)
            if (auto it = name_of.find(sample); it != name_of.end())
                ++men_of[it->second];
        std::vector<std::pair<std::string, std::size_t>> counts(men_of.begin(), men_of.end());
        std::stable_sort(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [name, men] : counts) {
            if (!texts[t].empty())
                texts[t] += ", ";
            texts[t] += name + " \u00d7" + std::to_string(men);
        }
    }
    return texts;
}

}  // namespace brenn::draw
