#include "haplogroups/haplogroup_caller.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/fields.h"

namespace brenn {

namespace {

std::string complement(std::string_view allele) {
    if (allele.size() != 1)
        return {};
    switch (allele[0]) {
        case 'A':
            return "T";
        case 'T':
            return "A";
        case 'C':
            return "G";
        case 'G':
            return "C";
        default:
            return {};
    }
}

bool all_in(const std::vector<std::string>& alleles, std::string_view x, std::string_view y) {
    return std::all_of(alleles.begin(), alleles.end(),
                       [&](const std::string& a) { return a == x || a == y; });
}

std::optional<std::uint64_t> plain_position(std::string_view text) {
    text = trim_blanks(text);
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t p = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        p = p * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return p;
}

void append_item(std::string& list, std::string_view item) {
    if (!list.empty())
        list += ',';
    list += item;
}

// Per-clade counts of one man's calls, reused from man to man on one thread.
struct Scratch {
    std::vector<std::uint32_t> derived;
    std::vector<std::uint32_t> ancestral;
    std::vector<int> touched;
    std::vector<char> on_path;

    void prepare(std::size_t nodes) {
        if (derived.size() < nodes) {
            derived.resize(nodes);
            ancestral.resize(nodes);
            on_path.resize(nodes);
        }
    }
    void count(int node, bool is_derived) {
        if (derived[node] == 0 && ancestral[node] == 0)
            touched.push_back(node);
        ++(is_derived ? derived : ancestral)[node];
    }
    void clear() {
        for (int node : touched)
            derived[node] = ancestral[node] = 0;
        touched.clear();
    }
};

struct Hit {
    std::uint32_t snp;
    std::uint32_t used;
};

struct PathCounts {
    std::size_t derived = 0;
    std::size_t ancestral = 0;
    long long score() const {
        return static_cast<long long>(derived) - 2 * static_cast<long long>(ancestral);
    }
};

PathCounts path_counts(const HaplogroupTree& tree, const Scratch& s, int node) {
    PathCounts c;
    for (; node != HaplogroupTree::kRoot; node = tree.parent(node)) {
        c.derived += s.derived[node];
        c.ancestral += s.ancestral[node];
    }
    return c;
}

// The deepest of `best` if they lie on one line, otherwise the deepest clade above them all.
int settle_ties(const HaplogroupTree& tree, const std::vector<int>& best) {
    int deepest = best.front();
    for (int n : best)
        if (tree.depth(n) > tree.depth(deepest))
            deepest = n;
    int call = deepest;
    for (int n : best)
        if (!tree.descends_from(deepest, n))
            call = tree.common_ancestor(call, n);
    return call;
}

}  // namespace

HaplogroupCaller::HaplogroupCaller(const HaplogroupSites& sites, const std::vector<DataSnp>& snps)
    : sites_(sites) {
    const std::vector<HaplogroupSnp>& table = sites.snps();
    for (std::size_t k = 0; k < snps.size(); ++k) {
        const std::optional<std::uint64_t> position = plain_position(snps[k].position);
        if (!position)
            continue;
        const auto [first, last] = sites.snps_at(*position);
        if (first == last)
            continue;
        ++at_positions_;
        UsedSnp used{k, {}};
        for (std::size_t i = first; i < last; ++i) {
            const HaplogroupSnp& t = table[i];
            const std::vector<std::string>& seen = snps[k].alleles;
            const std::string anc_c = complement(t.ancestral);
            const std::string der_c = complement(t.derived);
            const bool palindromic = !anc_c.empty() && anc_c == t.derived;
            if (all_in(seen, t.ancestral, t.derived)) {
                used.checks.push_back({static_cast<std::uint32_t>(i), t.derived, t.ancestral});
            } else if (!palindromic && !anc_c.empty() && !der_c.empty() &&
                       all_in(seen, anc_c, der_c)) {
                used.checks.push_back({static_cast<std::uint32_t>(i), der_c, anc_c});
                ++flips_;
            } else {
                ++mismatches_;
            }
        }
        if (!used.checks.empty())
            used_.push_back(std::move(used));
    }
}

HaplogroupCall HaplogroupCaller::call(const std::vector<AllelePair>& pairs) const {
    thread_local Scratch s;
    thread_local std::vector<Hit> hits;
    const HaplogroupTree& tree = sites_.tree();
    const std::vector<HaplogroupSnp>& table = sites_.snps();
    s.prepare(tree.size());
    hits.clear();

    for (std::size_t u = 0; u < used_.size(); ++u) {
        const UsedSnp& used = used_[u];
        if (used.data_index >= pairs.size())
            continue;
        const AllelePair& pair = pairs[used.data_index];
        if (pair.a != pair.b || pair.a.empty() || pair.a == "0")
            continue;
        for (const Check& check : used.checks) {
            const HaplogroupSnp& snp = table[check.snp];
            if (pair.a == check.derived) {
                s.count(snp.node, true);
                hits.push_back({check.snp, static_cast<std::uint32_t>(u)});
            } else if (pair.a == check.ancestral && !snp.provisional) {
                s.count(snp.node, false);
            }
        }
    }

    std::vector<int> best;
    long long best_score = 0;
    for (int node : s.touched) {
        if (s.derived[node] == 0)
            continue;
        const long long score = path_counts(tree, s, node).score();
        if (best.empty() || score > best_score) {
            best.assign(1, node);
            best_score = score;
        } else if (score == best_score) {
            best.push_back(node);
        }
    }

    HaplogroupCall result;
    if (!best.empty()) {
        const int node = settle_ties(tree, best);
        const PathCounts counts = path_counts(tree, s, node);
        if (node != HaplogroupTree::kRoot && counts.derived >= kMinDerivedCalls) {
            result.node = node;
            result.haplogroup = tree.name(node);
            result.short_name = sites_.short_name(node);
            result.derived = counts.derived;
            result.ancestral = counts.ancestral;
            result.share = static_cast<double>(counts.derived) /
                           static_cast<double>(counts.derived + counts.ancestral);
        }
    }
    if (result.node != HaplogroupTree::kNotAClade) {
        for (int n = result.node; n != HaplogroupTree::kRoot; n = tree.parent(n))
            s.on_path[n] = 1;
        // A data SNP with a derived call on the path explains its other derived calls.
        std::vector<char> explained(used_.size(), 0);
        for (const Hit& hit : hits)
            if (s.on_path[table[hit.snp].node])
                explained[hit.used] = 1;
        for (const Hit& hit : hits) {
            const HaplogroupSnp& snp = table[hit.snp];
            if (snp.node == result.node)
                append_item(result.markers, snp.markers);
            if (s.on_path[snp.node] || explained[hit.used])
                continue;
            std::string item = snp.markers.substr(0, snp.markers.find('/'));
            item += '(';
            item += tree.name(snp.node);
            item += ')';
            append_item(result.conflicts, item);
        }
        for (int n = result.node; n != HaplogroupTree::kRoot; n = tree.parent(n))
            s.on_path[n] = 0;
    }
    s.clear();
    return result;
}

}  // namespace brenn
