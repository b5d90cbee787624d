/*
 * Builds the synthetic male population in stages: a random tree, then clade names, weights and
 * branch lengths for its nodes, then SNPs placed on its branches, and last one genotype string per
 * node. Each stage reads what earlier ones stored; branch lengths, for instance, must be set
 * before SNPs pick their branches. The stages share one Rng, so adding, removing or moving a draw
 * changes what is drawn after it. Parents are numbered before their children, and several loops
 * rely on that.
 */
#include "y_model.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "common/fields.h"
#include "rng.h"

namespace brenn::gen {

// TreeNode::population is an index into this table, so changing its length also changes the
// populations drawn for a given seed.
const char* const kPopulations[] = {"GBR", "FIN", "IBS", "TSI", "CEU", "PUR", "CLM", "MXL", "PEL",
                                    "CHB", "JPT", "CHS", "CDX", "KHV", "GIH", "PJL", "BEB", "STU",
                                    "ITU", "YRI", "LWK", "GWD", "MSL", "ESN", "ASW", "ACB"};
const int kPopulationCount = static_cast<int>(sizeof(kPopulations) / sizeof(kPopulations[0]));

// Follows the parent links up until they pass the root. A node counts as its own descendant, and a
// `node` of -1 gives false at once.
bool descends_from(const std::vector<TreeNode>& nodes, int node, int ancestor) {
    for (int n = node; n >= 0; n = nodes[n].parent)
        if (n == ancestor)
            return true;
    return false;
}

namespace {

// The region of the male-specific Y on GRCh37 where array SNPs lie.
constexpr std::uint64_t kFirstPosition = 2650000;
constexpr std::uint64_t kLastPosition = 28800000;

// A random bifurcating tree made the coalescent way (join two random lineages until one is
// left), which gives the uneven, deep shapes of real Y phylogenies. Nodes come out in
// depth-first order with the root at index 0.
std::vector<TreeNode> make_tree(std::uint32_t leaves, Rng& rng) {
    struct Joined {
        int left = -1, right = -1;
    };
    // Zero leaves are treated as one. L leaves end up as 2L - 1 entries, so 40 give 79 nodes.
    std::vector<Joined> joined(std::max<std::uint32_t>(leaves, 1));
    std::vector<int> active;
    for (std::uint32_t i = 0; i < joined.size(); ++i)
        active.push_back(static_cast<int>(i));
    while (active.size() > 1) {
        std::size_t a = rng.below(active.size());
        // Swapping the pick to the end and popping it removes it without shifting the rest, and
        // the second pick cannot be the same lineage.
        std::swap(active[a], active.back());
        int left = active.back();
        active.pop_back();
        std::size_t b = rng.below(active.size());
        std::swap(active[b], active.back());
        int right = active.back();
        active.pop_back();
        joined.push_back({left, right});
        active.push_back(static_cast<int>(joined.size() - 1));
    }

    std::vector<TreeNode> nodes;
    struct Visit {
        int temp;
        int parent;
    };
    // The one lineage left, the last join or a lone leaf, becomes the root.
    std::vector<Visit> stack{{active[0], -1}};
    while (!stack.empty()) {
        Visit v = stack.back();
        stack.pop_back();
        const int id = static_cast<int>(nodes.size());
        TreeNode node;
        node.parent = v.parent;
        node.depth = v.parent < 0 ? 0 : nodes[v.parent].depth + 1;
        nodes.push_back(node);
        if (v.parent >= 0)
            nodes[v.parent].children.push_back(id);
        const Joined& j = joined[v.temp];
        if (j.left >= 0) {
            // Right goes on first so that left comes off first: the whole left subtree is numbered
            // before right is visited.
            stack.push_back({j.right, id});
            stack.push_back({j.left, id});
        }
    }
    return nodes;
}

// ISOGG-style clade names: the clades three levels down (and shallower tips) get capital
// letters; the levels above are named by the letters they hold ("IJ"); below a letter, digits
// and lower-case letters alternate ("R1b1a2").
void name_clades(std::vector<TreeNode>& nodes) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRST";
    std::size_t next_letter = 0;
    // Depth-first order: a parent always comes before its children.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        TreeNode& n = nodes[i];
        const bool lettered = n.depth == 3 || (n.depth < 3 && n.children.empty());
        if (lettered) {
            n.haplogroup = std::string(1, letters[next_letter % letters.size()]);
            // After 20 clades the letters repeat with the running number attached, so the 21st is
            // "A20".
            if (next_letter >= letters.size())
                n.haplogroup += std::to_string(next_letter);
            ++next_letter;
        } else if (n.depth > 3) {
            const std::string& up = nodes[n.parent].haplogroup;
            const auto& siblings = nodes[n.parent].children;
            const int rank =
                static_cast<int>(std::find(siblings.begin(), siblings.end(), static_cast<int>(i)) -
                                 siblings.begin());
            // The end of the parent's name decides what follows: under "R" come "R1" and "R2",
            // under "R1" come "R1a" and "R1b".
            const bool after_digit = !up.empty() && up.back() >= '0' && up.back() <= '9';
            n.haplogroup = up + (after_digit ? std::string(1, static_cast<char>('a' + rank))
                                             : std::to_string(rank + 1));
        }
    }
    // Upper levels: the letters below them, deepest level first.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        TreeNode& n = nodes[i];
        // Children have higher indexes than their parent, so going backwards finds their names
        // finished: a node over "I" and "J" becomes "IJ" before its own parent reads it. Shallow
        // tips keep their letter.
        if (n.depth >= 3 || n.children.empty())
            continue;
        n.haplogroup.clear();
        for (int c : n.children)
            n.haplogroup += nodes[c].haplogroup;
    }
}

void weigh_tree(std::vector<TreeNode>& nodes, Rng& rng) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        TreeNode& n = nodes[i];
        // A few large lineages, many small ones; inner nodes (paragroups) are rarer.
        const std::uint64_t u = rng.below(1000);
        // With u from 0 to 999 the cube gives tips 20 to 1017, but only 145 at u = 500; the square
        // gives inner nodes 1 to 200. No weight is zero.
        if (n.children.empty())
            n.sample_weight = static_cast<std::uint32_t>(20 + u * u * u / 1000000);
        else
            n.sample_weight = static_cast<std::uint32_t>(1 + u * u / 5000);
        n.branch_length = static_cast<std::uint32_t>(1 + rng.below(8));
        // The parent's population is already set, as parents come first; the root draws its own.
        n.population = (n.parent >= 0 && rng.below(10) < 7)
                           ? nodes[n.parent].population
                           : static_cast<int>(rng.below(kPopulationCount));
    }
}

// SNP names as found on genotyping arrays: dbSNP ids, ISOGG marker names, vendor probe ids.
// Names and their network short names are kept unique.
std::string make_snp_name(Rng& rng, std::unordered_set<std::string>& used_short) {
    static const char* const isogg_prefixes[] = {"M", "P",  "L",  "CTS", "FGC", "Y",
                                                 "Z", "PF", "BY", "S",   "V",   "F"};
    static const std::uint64_t isogg_limits[] = {400,   350,  1500,   13000, 80000, 200000,
                                                 40000, 7500, 300000, 600,   300,   4000};
    for (;;) {
        std::string name;
        const std::uint64_t kind = rng.below(100);
        if (kind < 55) {
            name = "rs" + std::to_string(1000000 + rng.below(2000000000ULL));
        } else if (kind < 85) {
            // One index picks both the prefix and its limit, so the two arrays must stay parallel:
            // "M" runs from 1 to 400.
            const std::size_t p = rng.below(12);
            name = std::string(isogg_prefixes[p]) + std::to_string(1 + rng.below(isogg_limits[p]));
        } else {
            std::string digits = std::to_string(10000000 + rng.below(89999999));
            name = (kind < 95 ? "AX-" : "Affx-") + digits;
        }
        // A taken short name sends the loop round again with a fresh kind and number.
        if (used_short.insert(std::string(brenn::short_name(name))).second)
            return name;
    }
}

// An avoid argument of 0 matches no base and so excludes nothing.
char random_base(Rng& rng, char avoid1, char avoid2) {
    static const char bases[] = {'A', 'C', 'G', 'T'};
    for (;;) {
        char b = bases[rng.below(4)];
        if (b != avoid1 && b != avoid2)
            return b;
    }
}

// Picks a branch in proportion to its length, leaving out the root, which has no branch above it.
// At least two nodes are needed, or the total would be 0. With lengths 3, 1 and 4, a pick of 3
// passes node 1, drops to 0 and lands on node 2.
int weighted_branch(const std::vector<TreeNode>& nodes, Rng& rng) {
    std::uint64_t total = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i)
        total += nodes[i].branch_length;
    std::uint64_t pick = rng.below(total);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        if (pick < nodes[i].branch_length)
            return static_cast<int>(i);
        pick -= nodes[i].branch_length;
    }
    return static_cast<int>(nodes.size() - 1);
}

// Small shares would round to nothing, so 10 to 29 SNPs yield one for each nonzero fraction. From
// 30 on it is plain rounding: 500 at 0.06 gives 30.
std::uint64_t share(std::uint64_t total, double fraction) {
    if (total < 30)
        return total >= 10 && fraction > 0 ? 1 : 0;
    return static_cast<std::uint64_t>(std::llround(static_cast<double>(total) * fraction));
}

void assign_kinds(YModel& m, Rng& rng) {
    const std::uint64_t n = m.snps.size();
    std::vector<std::uint32_t> order(n);
    for (std::uint64_t i = 0; i < n; ++i)
        order[i] = static_cast<std::uint32_t>(i);
    // Shuffles the indexes. Handing them out in consecutive runs below then scatters the kinds and
    // gives no SNP two of them.
    for (std::uint64_t i = n; i > 1; --i)
        std::swap(order[i - 1], order[rng.below(i)]);

    const struct {
        SnpKind kind;
        double fraction;
    } plan[] = {{SnpKind::Invariant, 0.06},
                {SnpKind::ThreeAllele, m.options.three_allele_snps ? 0.01 : 0.0},
                {SnpKind::Recurrent, 0.03},
                {SnpKind::Heterozygous, 0.02},
                {SnpKind::HighMissing, 0.03},
                {SnpKind::CalledInWomen, 0.04}};
    std::uint64_t next = 0;
    for (const auto& p : plan)
        for (std::uint64_t k = share(n, p.fraction); k > 0 && next < n; --k)
            m.snps[order[next++]].kind = p.kind;

    const auto& nodes = m.nodes;
    const bool has_branches = nodes.size() > 1;
    for (std::uint32_t i = 0; i < n; ++i) {
        SnpModel& s = m.snps[i];
        s.derived_node = has_branches ? weighted_branch(nodes, rng) : 0;
        // With a lone root there is no branch to tell men apart, so only invariant SNPs keep their
        // kind.
        if (!has_branches && s.kind != SnpKind::Invariant)
            s.kind = SnpKind::TreeMarker;
        if (s.kind == SnpKind::Recurrent || s.kind == SnpKind::ThreeAllele) {
            // The second branch must not hold the first one: the third allele (or the repeat
            // of the mutation) has to leave carriers of the derived allele behind.
            for (int tries = 0; tries < 100 && s.second_node < 0; ++tries) {
                const int c = weighted_branch(nodes, rng);
                if (descends_from(nodes, s.derived_node, c))
                    continue;
                // A repeat below the first branch would change nothing, since those men already
                // carry the derived allele. A third allele may lie there, as it replaces the
                // derived one.
                if (s.kind == SnpKind::Recurrent && descends_from(nodes, c, s.derived_node))
                    continue;
                s.second_node = c;
            }
            if (s.second_node < 0)
                s.kind = SnpKind::TreeMarker;
        }
        // Comes after the fallbacks to TreeMarker, so the index lists hold final kinds. As shares
        // of 65536 the rates run from about 0.2% to 1%, 8% to 30% and 35% to 90%.
        switch (s.kind) {
            case SnpKind::Heterozygous:
                s.problem_rate16 = static_cast<std::uint32_t>(130 + rng.below(520));
                m.heterozygous_snps.push_back(i);
                break;
            case SnpKind::HighMissing:
                s.problem_rate16 = static_cast<std::uint32_t>(5200 + rng.below(14500));
                m.high_missing_snps.push_back(i);
                break;
            case SnpKind::CalledInWomen:
                s.problem_rate16 = static_cast<std::uint32_t>(23000 + rng.below(36000));
                m.called_in_women_snps.push_back(i);
                break;
            default:
                break;
        }
    }
}

char male_allele(const YModel& m, const SnpModel& s, int node) {
    switch (s.kind) {
        case SnpKind::Invariant:
            return s.ancestral;
        case SnpKind::ThreeAllele:
            // Tested first because this branch may lie inside the derived one, whose test would
            // then succeed too.
            if (descends_from(m.nodes, node, s.second_node))
                return s.third;
            return descends_from(m.nodes, node, s.derived_node) ? s.derived : s.ancestral;
        case SnpKind::Recurrent:
            return descends_from(m.nodes, node, s.derived_node) ||
                           descends_from(m.nodes, node, s.second_node)
                       ? s.derived
                       : s.ancestral;
        // The fault kinds inherit like tree markers; their faults are kept as a rate, not in the
        // haplotype.
        default:
            return descends_from(m.nodes, node, s.derived_node) ? s.derived : s.ancestral;
    }
}

}  // namespace

YModel build_y_model(const DataSetOptions& options) {
    YModel m;
    m.options = options;
    Rng rng(options.seed);
    m.nodes = make_tree(options.lineages, rng);
    name_clades(m.nodes);
    weigh_tree(m.nodes, rng);

    const std::uint64_t n = options.snps;
    m.snps.resize(n);
    std::unordered_set<std::string> used_short;
    const std::uint64_t span = kLastPosition - kFirstPosition;
    // Gaps are drawn from 1 to 2 * mean_gap - 1, which averages mean_gap: 500 SNPs give 52300. The
    // lower limit of 1 keeps the argument of below() positive, and gaps of at least 1 keep
    // positions strictly rising.
    const std::uint64_t mean_gap = std::max<std::uint64_t>(1, n ? span / n : 1);
    std::uint64_t position = kFirstPosition;
    for (auto& s : m.snps) {
        position += 1 + rng.below(2 * mean_gap - 1);
        s.position = position;
        s.name = make_snp_name(rng, used_short);
        if (rng.below(100) < 2) {
            // Insertion/deletion probes, coded I and D.
            s.ancestral = rng.below(2) ? 'I' : 'D';
            s.derived = s.ancestral == 'I' ? 'D' : 'I';
            s.third = 'A';
        } else {
            s.ancestral = random_base(rng, 0, 0);
            s.derived = random_base(rng, s.ancestral, 0);
            s.third = random_base(rng, s.ancestral, s.derived);
        }
    }
    assign_kinds(m, rng);

    // Starts as all blanks, so only the two allele bytes of each SNP need filling: SNP 2 has its
    // alleles at bytes 9 and 11.
    m.male_genotypes.assign(m.nodes.size(), std::string(4 * n, ' '));
    for (std::size_t node = 0; node < m.nodes.size(); ++node) {
        std::string& g = m.male_genotypes[node];
        for (std::uint64_t k = 0; k < n; ++k) {
            const char a = male_allele(m, m.snps[k], static_cast<int>(node));
            g[4 * k + 1] = a;
            g[4 * k + 3] = a;
        }
    }
    // Running sums turn weights 20, 51 and 145 into 20, 71 and 216. A number drawn below the last
    // sum belongs to the first node whose sum exceeds it, so 20 falls to the second node.
    std::uint64_t total = 0;
    for (const auto& node : m.nodes) {
        total += node.sample_weight;
        m.cumulative_weight.push_back(total);
    }
    return m;
}

}  // namespace brenn::gen
