#include "haplogroups/haplogroup_sites.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace brenn {

namespace {

// A name fit to stand for its clade: no "^" flag of a doubtful SNP, no ".1" recurrence
// suffix.
bool is_plain_marker(const std::string& name) {
    return name.find_first_of("^.") == std::string::npos;
}

// Shorter names first (L21 before CTS241), then in byte order.
bool better_marker(const std::string& a, const std::string& b) {
    if (b.empty())
        return true;
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

HaplogroupSites::HaplogroupSites(const HaplogroupTable& table, HaplogroupTree tree)
    : tree_(std::move(tree)) {
    using Key = std::tuple<std::uint64_t, int, std::string, std::string>;
    std::map<Key, std::size_t> index;
    std::vector<std::string> marker_of_node;
    for (const HaplogroupTableLine& line : table.lines) {
        const int node = tree_.place(line.haplogroup);
        if (node == HaplogroupTree::kNotAClade) {
            ++lines_not_a_clade_;
            continue;
        }
        const bool provisional = line.haplogroup.find('~') != std::string::npos;
        if (marker_of_node.size() <= static_cast<std::size_t>(node))
            marker_of_node.resize(tree_.size());
        if (!provisional && is_plain_marker(line.marker) &&
            better_marker(line.marker, marker_of_node[node]))
            marker_of_node[node] = line.marker;
        if (!line.has_position) {
            ++lines_without_position_;
            continue;
        }
        Key key{line.position, node, line.ancestral, line.derived};
        auto [it, added] = index.emplace(std::move(key), snps_.size());
        if (added) {
            snps_.push_back(
                {line.position, node, provisional, line.ancestral, line.derived, line.marker});
            continue;
        }
        HaplogroupSnp& snp = snps_[it->second];
        snp.provisional = snp.provisional && provisional;
        snp.markers += '/';
        snp.markers += line.marker;
    }
    marker_of_node.resize(tree_.size());
    marker_of_node_ = std::move(marker_of_node);
    std::stable_sort(
        snps_.begin(), snps_.end(),
        [](const HaplogroupSnp& a, const HaplogroupSnp& b) { return a.position < b.position; });
}

std::pair<std::size_t, std::size_t> HaplogroupSites::snps_at(std::uint64_t position) const {
    auto first = std::lower_bound(
        snps_.begin(), snps_.end(), position,
        [](const HaplogroupSnp& snp, std::uint64_t p) { return snp.position < p; });
    auto last = first;
    while (last != snps_.end() && last->position == position)
        ++last;
    return {static_cast<std::size_t>(first - snps_.begin()),
            static_cast<std::size_t>(last - snps_.begin())};
}

std::string HaplogroupSites::short_name(int node) const {
    const std::string& name = tree_.name(node);
    if (static_cast<std::size_t>(node) >= marker_of_node_.size() || marker_of_node_[node].empty())
        return name;
    std::string s(HaplogroupTree::major_of(name));
    s += '-';
    s += marker_of_node_[node];
    return s;
}

}  // namespace brenn
