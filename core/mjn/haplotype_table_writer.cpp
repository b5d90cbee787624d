// Which samples each taxon holds: one TAB-separated line per observed haplotype (taxon,
// frequency, the sample IDs joined by ",", and with haplogroup calls the taxon's haplogroup),
// in taxon order.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "mjn/network_files.h"

namespace brenn::mjn {

std::string taxon_haplogroup(const Taxon& taxon,
                             const std::map<std::string, std::string>& call_of) {
    std::map<std::string, std::size_t> men_of;
    for (const std::string& s : taxon.samples)
        if (auto it = call_of.find(s); it != call_of.end())
            ++men_of[it->second];
    if (men_of.empty())
        return "-";
    if (men_of.size() == 1)
        return men_of.begin()->first;
    std::vector<std::pair<std::string, std::size_t>> calls(men_of.begin(), men_of.end());
    std::stable_sort(calls.begin(), calls.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [call, men] : calls)
        out += (out.empty() ? "" : ",") + call + ":" + std::to_string(men);
    return out;
}

std::string haplotype_table_text(const Network& net,
                                 const std::map<std::string, std::string>* call_of) {
    std::string out =
        call_of ? "taxon\tfrequency\tsamples\thaplogroup\n" : "taxon\tfrequency\tsamples\n";
    for (const Taxon& t : net.taxa) {
        if (t.median)
            continue;
        out += t.name + "\t" + std::to_string(t.frequency) + "\t";
        for (std::size_t i = 0; i < t.samples.size(); ++i) {
            if (i > 0)
                out += ',';
            out += t.samples[i];
        }
        if (call_of)
            out += "\t" + taxon_haplogroup(t, *call_of);
        out += '\n';
    }
    return out;
}

}  // namespace brenn::mjn
