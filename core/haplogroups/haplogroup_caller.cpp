#include "haplogroups/haplogroup_caller.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/fields.h"
#include "passes/pair_rules.h"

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

// One-byte alleles, the usual case, compare as bytes.
bool same_allele(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    return a.size() == 1 ? a[0] == b[0] : a == b;
}

// A man's call at a SNP counts when it is homozygous by the tally's own rule (an empty allele
// is no call either).
bool is_homozygous(const AllelePair& pair) {
    return !pair.a.empty() && homozygous_male_call(pair_facts(pair.a, pair.b));
}

void append_item(std::string& list, std::string_view item) {
    if (!list.empty())
        list += ',';
    list += item;
}

}  // namespace

// Per-clade counts of one man's calls, reused from man to man on one thread.
struct HaplogroupCaller::Scratch {
    std::vector<std::uint32_t> derived;
    std::vector<std::uint32_t> ancestral;
    std::vector<char> seen;       // in `touched`
    std::vector<char> evaluated;  // ancestral calls counted
    std::vector<char> on_path;
    std::vector<int> touched;

    void prepare(std::size_t nodes) {
        if (derived.size() < nodes) {
            derived.resize(nodes);
            ancestral.resize(nodes);
            seen.resize(nodes);
            evaluated.resize(nodes);
            on_path.resize(nodes);
        }
    }
    void touch(int node) {
        if (!seen[node]) {
            seen[node] = 1;
            touched.push_back(node);
        }
    }
    void clear() {
        for (int node : touched) {
            derived[node] = ancestral[node] = 0;
            seen[node] = evaluated[node] = 0;
        }
        touched.clear();
    }
};

struct HaplogroupCaller::Hit {
    std::uint32_t snp;
    std::uint32_t used;
};

namespace {

struct PathCounts {
    std::size_t derived = 0;
    std::size_t ancestral = 0;
    long long score() const {
        return static_cast<long long>(derived) - 2 * static_cast<long long>(ancestral);
    }
};

PathCounts path_counts(const HaplogroupTree& tree, const HaplogroupCaller::Scratch& s, int node) {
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
    : sites_(sites), data_snps_(snps.size()), ancestral_checks_(sites.tree().size()) {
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
                used.checks.push_back({static_cast<std::uint32_t>(i), t.node, !t.provisional,
                                       t.derived, t.ancestral});
            } else if (!palindromic && !anc_c.empty() && !der_c.empty() &&
                       all_in(seen, anc_c, der_c)) {
                used.checks.push_back(
                    {static_cast<std::uint32_t>(i), t.node, !t.provisional, der_c, anc_c});
                ++flips_;
            } else {
                ++mismatches_;
            }
        }
        if (used.checks.empty())
            continue;
        for (std::size_t c = 0; c < used.checks.size(); ++c)
            if (used.checks[c].counts_ancestral)
                ancestral_checks_[used.checks[c].node].push_back(
                    {static_cast<std::uint32_t>(used_.size()), static_cast<std::uint32_t>(c)});
        used_.push_back(std::move(used));
    }
}

// Every man's calls go through here: `pair_of(u, pair)` gives his genotype at used SNP u,
// false when it has none.
// Every man's calls go through here: `pair_of(u, pair)` gives his genotype at used SNP u,
// false when it has none. Derived calls are counted over all his calls; ancestral ones only
// at the clades on the paths of clades with a derived call, the only ones a score reads.
template <class PairOf>
HaplogroupCall HaplogroupCaller::call_with(PairOf pair_of) const {
    thread_local Scratch s;
    thread_local std::vector<Hit> hits;
    const HaplogroupTree& tree = sites_.tree();
    s.prepare(tree.size());
    hits.clear();

    AllelePair pair;
    for (std::size_t u = 0; u < used_.size(); ++u) {
        if (!pair_of(u, pair) || !is_homozygous(pair))
            continue;
        for (const Check& check : used_[u].checks) {
            if (same_allele(pair.a, check.derived)) {
                s.touch(check.node);
                ++s.derived[check.node];
                hits.push_back({check.snp, static_cast<std::uint32_t>(u)});
            }
        }
    }
    const std::size_t with_derived = s.touched.size();
    for (std::size_t i = 0; i < with_derived; ++i) {
        for (int n = s.touched[i]; n != HaplogroupTree::kRoot && !s.evaluated[n];
             n = tree.parent(n)) {
            s.evaluated[n] = 1;
            s.touch(n);
            for (const auto& [u, c] : ancestral_checks_[n])
                if (pair_of(u, pair) && is_homozygous(pair) &&
                    same_allele(pair.a, used_[u].checks[c].ancestral))
                    ++s.ancestral[n];
        }
    }
    return settle(s, hits);
}

HaplogroupCall HaplogroupCaller::call(const std::vector<AllelePair>& pairs) const {
    return call_with([&](std::size_t u, AllelePair& pair) {
        const std::size_t k = used_[u].data_index;
        if (k >= pairs.size())
            return false;
        pair = pairs[k];
        return true;
    });
}

HaplogroupCall HaplogroupCaller::call(std::string_view pairs) const {
    // The usual text, " a b" per pair: each used pair read where it stands.
    const bool fixed_stride = pairs.size() == 4 * data_snps_;
    bool stride_holds = fixed_stride;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    HaplogroupCall result = call_with([&](std::size_t u, AllelePair& pair) {
        if (!stride_holds)
            return false;
        const char* q = pairs.data() + 4 * used_[u].data_index;
        if (!blank(q[0]) || blank(q[1]) || !blank(q[2]) || blank(q[3])) {
            stride_holds = false;
            return false;
        }
        pair = {std::string_view(q + 1, 1), std::string_view(q + 3, 1)};
        return true;
    });
    if (stride_holds)
        return result;
    // Any other spacing or longer alleles: the pairs field by field.
    std::vector<AllelePair> split;
    split.reserve(data_snps_);
    std::string_view rest = pairs;
    auto next_field = [&](std::string_view& field) {
        std::size_t i = 0;
        while (i < rest.size() && is_space(rest[i]))
            ++i;
        std::size_t j = i;
        while (j < rest.size() && !is_space(rest[j]))
            ++j;
        field = rest.substr(i, j - i);
        rest.remove_prefix(j);
        return !field.empty();
    };
    AllelePair pair;
    while (next_field(pair.a) && next_field(pair.b))
        split.push_back(pair);
    return call(split);
}

HaplogroupCall HaplogroupCaller::settle(Scratch& s, const std::vector<Hit>& hits) const {
    const HaplogroupTree& tree = sites_.tree();
    const std::vector<HaplogroupSnp>& table = sites_.snps();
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
        for (const HaplogroupCaller::Hit& hit : hits)
            if (s.on_path[table[hit.snp].node])
                explained[hit.used] = 1;
        for (const HaplogroupCaller::Hit& hit : hits) {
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
