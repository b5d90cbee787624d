#include "mjn/median_joining.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "mjn/on_threads.h"

namespace brenn::mjn {

namespace {

using Link = std::pair<std::size_t, std::size_t>;
using Dist = std::uint32_t;

class Builder {
  public:
    Builder(const BitLayout& layout, std::int64_t epsilon, unsigned threads)
        : layout_(layout),
          words_(layout.words()),
          epsilon_(epsilon),
          threads_(std::max(1U, threads)) {}

    std::size_t size() const { return dist_.size(); }
    const std::vector<std::uint64_t>& rows() const { return rows_; }
    const std::uint64_t* row(std::size_t i) const { return rows_.data() + i * words_; }
    std::string_view key(const std::uint64_t* r) const {
        return {reinterpret_cast<const char*>(r), words_ * sizeof(std::uint64_t)};
    }

    // Appends packed rows and their distances to every taxon.
    void add(const std::vector<std::uint64_t>& fresh) {
        const std::size_t old_n = size();
        const std::size_t added = fresh.size() / std::max<std::size_t>(words_, 1);
        rows_.insert(rows_.end(), fresh.begin(), fresh.end());
        const std::size_t n = old_n + added;
        dist_.resize(n);
        for (std::size_t i = old_n; i < n; ++i)
            dist_[i].resize(n);
        // Each new row in full, split among the threads by row (or, for a few rows, by column).
        const bool by_row = added >= threads_;
        on_threads(threads_, [&](unsigned t) {
            for (std::size_t i = old_n; i < n; ++i) {
                if (by_row && (i - old_n) % threads_ != t)
                    continue;
                const std::size_t begin = by_row ? 0 : n * t / threads_;
                const std::size_t end = by_row ? n : n * (t + 1) / threads_;
                for (std::size_t j = begin; j < end; ++j)
                    dist_[i][j] = static_cast<Dist>(layout_.distance(row(i), row(j)));
            }
        });
        for (std::size_t j = 0; j < old_n; ++j) {
            dist_[j].resize(n);
            for (std::size_t i = old_n; i < n; ++i)
                dist_[j][i] = dist_[i][j];
        }
    }

    // Keeps the taxa whose flag is set, in their order.
    void keep(const std::vector<char>& kept) {
        carry_over_removal(kept);
        std::size_t to = 0;
        for (std::size_t i = 0; i < size(); ++i) {
            if (!kept[i])
                continue;
            if (to != i) {
                std::copy_n(row(i), words_,
                            rows_.begin() + static_cast<std::ptrdiff_t>(to * words_));
                dist_[to] = std::move(dist_[i]);
            }
            ++to;
        }
        rows_.resize(to * words_);
        dist_.resize(to);
        for (std::vector<Dist>& d : dist_) {
            std::size_t k = 0;
            for (std::size_t j = 0; j < kept.size(); ++j)
                if (kept[j])
                    d[k++] = d[j];
            d.resize(to);
        }
    }

    Dist d(std::size_t i, std::size_t j) const { return dist_[i][j]; }

    // The epsilon-relaxed minimum spanning network of the current taxa. Taxa added since the
    // last one (the medians of a round) or removed as leaves of its tree (obsolete medians)
    // change it only near them, and it is updated from the last; otherwise, or when the tree is
    // lost, it is made anew. Both give the same links: the relaxed network depends only on the
    // least largest step between two taxa, which every minimum spanning tree gives alike.
    std::vector<Link> spanning_network() {
        std::vector<Link> links = known_ >= 2 && known_ < size()    ? grown_network()
                                  : known_ == size() && size() >= 2 ? last_links_
                                                                    : full_network();
        last_links_ = links;
        known_ = size();
        return links;
    }

  private:
    struct Edge {
        Dist length = 0;
        std::size_t a = 0, b = 0;
    };

    std::vector<Link> full_network() {
        const std::size_t n = size();
        tree_.clear();
        if (n < 2)
            return {};
        // Prim's method on the table: one minimum spanning tree, ties to the lowest index.
        std::vector<std::vector<std::pair<std::size_t, Dist>>> tree(n);
        std::vector<Dist> best(n, std::numeric_limits<Dist>::max());
        std::vector<std::size_t> parent(n, n);
        std::vector<char> in_tree(n, 0);
        best[0] = 0;
        for (std::size_t step = 0; step < n; ++step) {
            std::size_t u = n;
            for (std::size_t v = 0; v < n; ++v)
                if (!in_tree[v] && (u == n || best[v] < best[u]))
                    u = v;
            in_tree[u] = 1;
            if (parent[u] != n) {
                tree[u].emplace_back(parent[u], best[u]);
                tree[parent[u]].emplace_back(u, best[u]);
                tree_.push_back({best[u], u, parent[u]});
            }
            const std::vector<Dist>& du = dist_[u];
            for (std::size_t v = 0; v < n; ++v)
                if (!in_tree[v] && du[v] < best[v]) {
                    best[v] = du[v];
                    parent[v] = u;
                }
        }
        // A pair is linked when its distance is at most the largest link on its tree path
        // (the least possible largest step between the two) plus epsilon.
        std::vector<std::vector<Link>> found(threads_);
        on_threads(threads_, [&](unsigned t) {
            std::vector<std::int64_t> bottleneck(n);
            std::vector<std::size_t> stack;
            std::vector<std::size_t> from(n);
            for (std::size_t r = t; r < n; r += threads_) {
                bottleneck[r] = 0;
                from[r] = r;
                stack.assign(1, r);
                while (!stack.empty()) {
                    const std::size_t u = stack.back();
                    stack.pop_back();
                    for (const auto& [v, len] : tree[u]) {
                        if (v == from[u])
                            continue;
                        from[v] = u;
                        bottleneck[v] = std::max<std::int64_t>(bottleneck[u], len);
                        stack.push_back(v);
                    }
                }
                const std::vector<Dist>& dr = dist_[r];
                for (std::size_t v = r + 1; v < n; ++v)
                    if (static_cast<std::int64_t>(dr[v]) <= bottleneck[v] + epsilon_)
                        found[t].emplace_back(r, v);
            }
        });
        std::vector<Link> links;
        for (const auto& f : found)
            links.insert(links.end(), f.begin(), f.end());
        std::sort(links.begin(), links.end());
        return links;
    }

    // The taxa [known_, size()) are new. A minimum spanning tree of all is one of the last tree
    // and the new taxa's pairs; a pair of old taxa that was not linked is not linked now (its
    // least largest step can only have shrunk), so the candidates are the last links and the
    // new taxa's pairs.
    std::vector<Link> grown_network() {
        const std::size_t n = size();
        const std::size_t old_n = known_;
        std::vector<Edge> edges = tree_;
        edges.reserve(tree_.size() + (n - old_n) * n);
        for (std::size_t j = old_n; j < n; ++j)
            for (std::size_t i = 0; i < j; ++i)
                edges.push_back({dist_[j][i], i, j});
        std::stable_sort(edges.begin(), edges.end(),
                         [](const Edge& x, const Edge& y) { return x.length < y.length; });
        std::vector<std::size_t> root(n);
        for (std::size_t i = 0; i < n; ++i)
            root[i] = i;
        auto find = [&](std::size_t x) {
            while (root[x] != x)
                x = root[x] = root[root[x]];
            return x;
        };
        tree_.clear();
        for (const Edge& e : edges) {
            const std::size_t ra = find(e.a), rb = find(e.b);
            if (ra == rb)
                continue;
            root[ra] = rb;
            tree_.push_back(e);
            if (tree_.size() + 1 == n)
                break;
        }
        const TreePaths paths(n, tree_);
        std::vector<Link> links;
        for (const Link& l : last_links_)
            if (static_cast<std::int64_t>(dist_[l.first][l.second]) <=
                paths.largest_step(l.first, l.second) + epsilon_)
                links.push_back(l);
        std::vector<std::vector<Link>> found(threads_);
        on_threads(threads_, [&](unsigned t) {
            std::vector<std::int64_t> bottleneck;
            for (std::size_t j = old_n + t; j < n; j += threads_) {
                paths.largest_steps_from(j, bottleneck);
                for (std::size_t i = 0; i < j; ++i)
                    if (static_cast<std::int64_t>(dist_[j][i]) <= bottleneck[i] + epsilon_)
                        found[t].emplace_back(i, j);
            }
        });
        for (const auto& f : found)
            links.insert(links.end(), f.begin(), f.end());
        std::sort(links.begin(), links.end());
        return links;
    }

    // Before taxa are removed (obsolete medians: fewer than three links, so at most two in the
    // tree), one at a time. A leaf of the tree goes with its links: the tree without it is a
    // minimum spanning tree of the rest, and every other pair keeps its path. A taxon on a
    // path splits the tree in two; the least pair across joins them again, pairs on one side
    // keep their paths and links, and only the pairs across are tested anew. So the network of
    // the rest is the last one updated; when no tree was kept, the next is made anew.
    void carry_over_removal(const std::vector<char>& kept) {
        const std::size_t n = size();
        if (known_ != n) {
            known_ = 0;
            return;
        }
        std::vector<char> gone(n, 0);
        for (;;) {
            std::vector<std::size_t> degree(n, 0);
            for (const Edge& e : tree_)
                ++degree[e.a], ++degree[e.b];
            std::size_t x = n;
            for (std::size_t i = 0; i < n && x == n; ++i)
                if (!kept[i] && !gone[i] && degree[i] <= 1)
                    x = i;
            for (std::size_t i = 0; i < n && x == n; ++i)
                if (!kept[i] && !gone[i] && degree[i] == 2)
                    x = i;
            if (x == n)
                break;
            if (degree[x] == 2)
                split_at(x, gone);
            gone[x] = 1;
            std::erase_if(tree_, [&](const Edge& e) { return e.a == x || e.b == x; });
            std::erase_if(last_links_,
                          [&](const Link& l) { return l.first == x || l.second == x; });
        }
        for (std::size_t i = 0; i < n; ++i)
            if (!kept[i] && !gone[i]) {
                known_ = 0;
                return;
            }
        std::vector<std::size_t> renamed(n, 0);
        std::size_t to = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (kept[i])
                renamed[i] = to++;
        for (Edge& e : tree_)
            e.a = renamed[e.a], e.b = renamed[e.b];
        for (Link& l : last_links_)
            l = {renamed[l.first], renamed[l.second]};
        std::sort(last_links_.begin(), last_links_.end());
        known_ = to;
    }

    // Taxon x has two tree edges: the tree without x falls into the side of one neighbour and
    // the side of the other, joined again by their nearest pair. Links across are made anew
    // (the caller drops x's own edges and links).
    void split_at(std::size_t x, const std::vector<char>& gone) {
        const std::size_t n = size();
        std::vector<std::vector<std::pair<std::size_t, Dist>>> next(n);
        std::size_t first = n;
        for (const Edge& e : tree_) {
            if (e.a == x || e.b == x) {
                if (first == n)
                    first = e.a == x ? e.b : e.a;
                continue;
            }
            next[e.a].emplace_back(e.b, e.length);
            next[e.b].emplace_back(e.a, e.length);
        }
        // side 1: the first neighbour's; side 2: the rest of the taxa still there.
        std::vector<char> side(n, 0);
        std::vector<std::size_t> stack(1, first);
        side[first] = 1;
        while (!stack.empty()) {
            const std::size_t u = stack.back();
            stack.pop_back();
            for (const auto& [v, len] : next[u])
                if (!side[v]) {
                    side[v] = 1;
                    stack.push_back(v);
                }
        }
        std::vector<std::size_t> one, two;
        for (std::size_t i = 0; i < n; ++i) {
            if (i == x || gone[i])
                continue;
            if (side[i] == 1) {
                one.push_back(i);
            } else {
                side[i] = 2;
                two.push_back(i);
            }
        }
        Edge join{std::numeric_limits<Dist>::max(), n, n};
        for (std::size_t u : one)
            for (std::size_t v : two)
                if (dist_[u][v] < join.length)
                    join = {dist_[u][v], u, v};
        tree_.push_back(join);
        // The largest step from each side's end of the join to its taxa.
        auto steps_from = [&](std::size_t r) {
            std::vector<std::int64_t> most(n, 0);
            std::vector<char> seen(n, 0);
            std::vector<std::size_t> todo(1, r);
            seen[r] = 1;
            while (!todo.empty()) {
                const std::size_t u = todo.back();
                todo.pop_back();
                for (const auto& [v, len] : next[u])
                    if (!seen[v]) {
                        seen[v] = 1;
                        most[v] = std::max<std::int64_t>(most[u], len);
                        todo.push_back(v);
                    }
            }
            return most;
        };
        const std::vector<std::int64_t> from_one = steps_from(join.a);
        const std::vector<std::int64_t> from_two = steps_from(join.b);
        std::erase_if(last_links_, [&](const Link& l) {
            return side[l.first] != 0 && side[l.second] != 0 && side[l.first] != side[l.second];
        });
        const auto across = static_cast<std::int64_t>(join.length);
        for (std::size_t u : one)
            for (std::size_t v : two) {
                const std::int64_t step = std::max({from_one[u], across, from_two[v]});
                if (static_cast<std::int64_t>(dist_[u][v]) <= step + epsilon_)
                    last_links_.emplace_back(std::min(u, v), std::max(u, v));
            }
    }

    // The largest step on the paths of a tree: from one taxon to all, and between two (by
    // doubling steps up from a root).
    class TreePaths {
      public:
        TreePaths(std::size_t n, const std::vector<Edge>& tree) : next_(n) {
            for (const Edge& e : tree) {
                next_[e.a].emplace_back(e.b, e.length);
                next_[e.b].emplace_back(e.a, e.length);
            }
            std::size_t levels = 1;
            while ((std::size_t{1} << levels) < n)
                ++levels;
            up_.assign(levels, std::vector<std::size_t>(n, 0));
            most_.assign(levels, std::vector<std::int64_t>(n, 0));
            depth_.assign(n, 0);
            std::vector<char> seen(n, 0);
            std::vector<std::size_t> stack;
            for (std::size_t start = 0; start < n; ++start) {
                if (seen[start])
                    continue;
                seen[start] = 1;
                up_[0][start] = start;
                stack.assign(1, start);
                while (!stack.empty()) {
                    const std::size_t u = stack.back();
                    stack.pop_back();
                    for (const auto& [v, len] : next_[u]) {
                        if (seen[v])
                            continue;
                        seen[v] = 1;
                        up_[0][v] = u;
                        most_[0][v] = len;
                        depth_[v] = depth_[u] + 1;
                        stack.push_back(v);
                    }
                }
            }
            for (std::size_t l = 1; l < levels; ++l)
                for (std::size_t v = 0; v < n; ++v) {
                    const std::size_t mid = up_[l - 1][v];
                    up_[l][v] = up_[l - 1][mid];
                    most_[l][v] = std::max(most_[l - 1][v], most_[l - 1][mid]);
                }
        }

        std::int64_t largest_step(std::size_t a, std::size_t b) const {
            std::int64_t most = 0;
            if (depth_[a] < depth_[b])
                std::swap(a, b);
            for (std::size_t l = up_.size(); l-- > 0;)
                if (depth_[a] >= depth_[b] + (std::size_t{1} << l)) {
                    most = std::max(most, most_[l][a]);
                    a = up_[l][a];
                }
            if (a == b)
                return most;
            for (std::size_t l = up_.size(); l-- > 0;)
                if (up_[l][a] != up_[l][b]) {
                    most = std::max({most, most_[l][a], most_[l][b]});
                    a = up_[l][a];
                    b = up_[l][b];
                }
            return std::max({most, most_[0][a], most_[0][b]});
        }

        void largest_steps_from(std::size_t r, std::vector<std::int64_t>& most) const {
            most.assign(next_.size(), 0);
            std::vector<std::size_t> from(next_.size(), r);
            std::vector<std::size_t> stack(1, r);
            from[r] = r;
            while (!stack.empty()) {
                const std::size_t u = stack.back();
                stack.pop_back();
                for (const auto& [v, len] : next_[u]) {
                    if (v == from[u])
                        continue;
                    from[v] = u;
                    most[v] = std::max<std::int64_t>(most[u], len);
                    stack.push_back(v);
                }
            }
        }

      private:
        std::vector<std::vector<std::pair<std::size_t, Dist>>> next_;
        std::vector<std::vector<std::size_t>> up_;
        std::vector<std::vector<std::int64_t>> most_;
        std::vector<std::size_t> depth_;
    };

    std::vector<Edge> tree_;        // one minimum spanning tree of the first known_ taxa
    std::vector<Link> last_links_;  // their relaxed network
    std::size_t known_ = 0;         // 0: no tree kept
    const BitLayout& layout_;
    std::size_t words_;
    std::int64_t epsilon_;
    unsigned threads_;
    std::vector<std::uint64_t> rows_;
    std::vector<std::vector<Dist>> dist_;
};

std::vector<std::vector<std::size_t>> neighbours(std::size_t n, const std::vector<Link>& links) {
    std::vector<std::vector<std::size_t>> adj(n);
    for (const auto& [a, b] : links) {
        adj[a].push_back(b);
        adj[b].push_back(a);
    }
    for (auto& a : adj)
        std::sort(a.begin(), a.end());
    return adj;
}

// The medians of the feasible triplets that no taxon holds and no earlier round made, whose
// connection cost is within epsilon of the least such cost; in the order they are met. Several
// triplets may share a median: it counts with the least cost among them, so a median met first
// through a costly triplet is not lost when a cheaper one gives it too.
std::vector<std::uint64_t> new_medians(const Builder& b, std::size_t words,
                                       const std::vector<Link>& links, std::int64_t epsilon,
                                       const std::unordered_set<std::string>& known) {
    const auto adj = neighbours(b.size(), links);
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    std::vector<std::pair<std::int64_t, std::size_t>> found;  // (cost, offset in rows)
    std::vector<std::uint64_t> rows;
    std::unordered_map<std::string, std::size_t> seen;  // median -> its entry in `found`
    std::vector<std::uint64_t> m(words);
    for (std::size_t u = 0; u < b.size(); ++u) {
        const auto& a = adj[u];
        for (std::size_t x = 0; x < a.size(); ++x) {
            for (std::size_t y = x + 1; y < a.size(); ++y) {
                const std::size_t v = a[x], w = a[y];
                const std::int64_t uv = b.d(u, v), uw = b.d(u, w), vw = b.d(v, w);
                // Each character that is not the same in all three adds twice its weight.
                const std::int64_t cost = (uv + uw + vw) / 2;
                if (least != std::numeric_limits<std::int64_t>::max() && cost > least + epsilon)
                    continue;
                // The median is one of the three when that one lies between the other two.
                if (uv + uw == vw || uv + vw == uw || uw + vw == uv)
                    continue;
                BitLayout::median(b.row(u), b.row(v), b.row(w), m.data(), words);
                const std::string_view k = b.key(m.data());
                std::string key(k);
                if (known.count(key))
                    continue;
                least = std::min(least, cost);
                const auto [at, fresh] = seen.try_emplace(std::move(key), found.size());
                if (!fresh) {
                    found[at->second].first = std::min(found[at->second].first, cost);
                    continue;
                }
                found.emplace_back(cost, rows.size());
                rows.insert(rows.end(), m.begin(), m.end());
            }
        }
    }
    std::vector<std::uint64_t> kept;
    for (const auto& [cost, offset] : found)
        if (cost <= least + epsilon)
            kept.insert(kept.end(), rows.begin() + static_cast<std::ptrdiff_t>(offset),
                        rows.begin() + static_cast<std::ptrdiff_t>(offset + words));
    return kept;
}

std::string beyond_limit(const std::string& what, std::size_t value, std::size_t limit) {
    return "the network needs more than " + std::to_string(limit) + " " + what + " (" +
           std::to_string(value) +
           " reached), beyond what fits in memory; leave out samples or characters, or lower "
           "epsilon";
}

}  // namespace

JobStatus median_joining(const BitLayout& layout, const std::vector<std::uint64_t>& rows,
                         std::size_t observed, std::int64_t epsilon, const MjLimits& limits,
                         unsigned threads, const MjProgressFn& progress, MjGraph& out) {
    const std::size_t words = layout.words();
    if (observed > limits.max_taxa) {
        return JobStatus::too_large("", beyond_limit("taxa", observed, limits.max_taxa));
    }
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };
    Clock::time_point started = Clock::now();
    Builder b(layout, epsilon, threads);
    b.add(rows);
    std::unordered_set<std::string> known;
    for (std::size_t i = 0; i < observed; ++i)
        known.emplace(b.key(b.row(i)));

    MjProgress p;
    std::vector<Link> links;
    for (;;) {
        ++p.round;
        // The spanning network, then away with medians of fewer than three links, repeated.
        for (;;) {
            links = b.spanning_network();
            if (links.size() > limits.max_links) {
                return JobStatus::too_large("",
                                            beyond_limit("links", links.size(), limits.max_links));
            }
            p.taxa = b.size();
            p.medians = b.size() - observed;
            p.links = links.size();
            if (progress && !progress(p))
                return JobStatus::cancelled("");
            std::vector<std::size_t> degree(b.size(), 0);
            for (const auto& [x, y] : links)
                ++degree[x], ++degree[y];
            std::vector<char> kept(b.size(), 1);
            bool removed = false;
            for (std::size_t i = observed; i < b.size(); ++i)
                if (degree[i] < 3)
                    kept[i] = 0, removed = true;
            if (!removed)
                break;
            b.keep(kept);
        }

        out.spanning_seconds += since(started);
        started = Clock::now();
        std::vector<std::uint64_t> fresh = new_medians(b, words, links, epsilon, known);
        out.median_seconds += since(started);
        started = Clock::now();
        if (fresh.empty())
            break;
        const std::size_t added = fresh.size() / std::max<std::size_t>(words, 1);
        if (b.size() + added > limits.max_taxa) {
            return JobStatus::too_large("",
                                        beyond_limit("taxa", b.size() + added, limits.max_taxa));
        }
        for (std::size_t i = 0; i < added; ++i)
            known.emplace(b.key(fresh.data() + i * words));
        b.add(fresh);
    }
    out.observed = observed;
    out.rows = b.rows();
    out.links = std::move(links);
    return JobStatus::ok();
}

}  // namespace brenn::mjn
