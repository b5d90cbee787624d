#include "haplogroups/haplogroup_sites.h"

#include <algorithm>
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
    // The placed lines with a position, sorted so that the lines of one SNP at one clade
    // stand together in table order; then one SNP per run.
    struct Placed {
        std::uint64_t position;
        int node;
        std::uint32_t line;
    };
    std::vector<Placed> placed;
    placed.reserve(table.lines.size());
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        const HaplogroupTableLine& line = table.lines[i];
        const int node = tree_.place(line.haplogroup);
        if (node == HaplogroupTree::kNotAClade) {
            ++lines_not_a_clade_;
            continue;
        }
        if (marker_of_node_.size() < tree_.size())
            marker_of_node_.resize(tree_.size());
        const bool provisional = line.haplogroup.find('~') != std::string::npos;
        if (!provisional && is_plain_marker(line.marker) &&
            better_marker(line.marker, marker_of_node_[node]))
            marker_of_node_[node] = line.marker;
        if (!line.has_position) {
            ++lines_without_position_;
            continue;
        }
        placed.push_back({line.position, node, static_cast<std::uint32_t>(i)});
    }
    auto same_snp = [&](const Placed& a, const Placed& b) {
        const HaplogroupTableLine& x = table.lines[a.line];
        const HaplogroupTableLine& y = table.lines[b.line];
        return a.position == b.position && a.node == b.node && x.ancestral == y.ancestral &&
               x.derived == y.derived;
    };
    std::sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        if (a.position != b.position)
            return a.position < b.position;
        const HaplogroupTableLine& x = table.lines[a.line];
        const HaplogroupTableLine& y = table.lines[b.line];
        return std::tie(a.node, x.ancestral, x.derived, a.line) <
               std::tie(b.node, y.ancestral, y.derived, b.line);
    });
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const HaplogroupTableLine& line = table.lines[placed[i].line];
        const bool provisional = line.haplogroup.find('~') != std::string::npos;
        if (i > 0 && same_snp(placed[i - 1], placed[i])) {
            HaplogroupSnp& snp = snps_.back();
            snp.provisional = snp.provisional && provisional;
            snp.markers += '/';
            snp.markers += line.marker;
            continue;
        }
        snps_.push_back({line.position, placed[i].node, provisional, line.ancestral, line.derived,
                         line.marker});
    }
    marker_of_node_.resize(tree_.size());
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
