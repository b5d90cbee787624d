#include "draw/stress_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <thread>

namespace brenn::draw {

namespace {

constexpr int kSweeps = 24;
constexpr std::size_t kLayoutThreads = 8;
constexpr int kMixedSweeps = 10;    // stress at a small step, and overlaps pushed apart
constexpr int kPushSweeps = 200;    // at most, overlaps only
constexpr double kLeastStep = 0.1;  // eta_min = kLeastStep / w_max (ZPG 2018 use 0.1)

// splitmix64: the same numbers on every platform (std::shuffle's are the library's own).
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
};

struct Term {
    std::uint32_t i, j;
    double d, w;
};

using Adjacency = std::vector<std::vector<std::pair<std::size_t, double>>>;

// Shortest path lengths from `source` to every node.
void distances_from(const Adjacency& adj, std::size_t source, std::vector<double>& dist) {
    dist.assign(adj.size(), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    dist[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
        const auto [d, u] = queue.top();
        queue.pop();
        if (d > dist[u])
            continue;
        for (const auto& [v, len] : adj[u])
            if (d + len < dist[v]) {
                dist[v] = d + len;
                queue.push({dist[v], v});
            }
    }
}

// Every pair's term, from one shortest-path search per node. The searches are independent:
// they run on up to kLayoutThreads threads, each over every k-th source, and the rows are
// joined in source order, so the terms are the same whatever the number of threads.
std::vector<Term> dense_terms(const Adjacency& adj) {
    const std::size_t n = adj.size();
    std::vector<std::vector<Term>> rows(n);
    const auto fill = [&](std::size_t first, std::size_t step) {
        std::vector<double> dist;
        for (std::size_t i = first; i < n; i += step) {
            distances_from(adj, i, dist);
            std::vector<Term>& row = rows[i];
            row.reserve(n - i - 1);
            for (std::size_t j = i + 1; j < n; ++j)
                if (std::isfinite(dist[j]) && dist[j] > 0)
                    row.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j),
                                   dist[j], 1 / (dist[j] * dist[j])});
        }
    };
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kLayoutThreads);
    std::vector<std::thread> pool;
    for (std::size_t k = 1; k < threads && n > 200; ++k)
        pool.emplace_back(fill, k, threads);
    fill(0, pool.empty() ? 1 : threads);
    for (std::thread& t : pool)
        t.join();
    std::vector<Term> terms;
    terms.reserve(n * (n - 1) / 2);
    for (const std::vector<Term>& row : rows)
        terms.insert(terms.end(), row.begin(), row.end());
    return terms;
}

// In a tree the path along kNearHops links is the shortest, so these distances are exact there;
// in a network with cycles they are close.
constexpr int kNearHops = 3;

std::vector<Term> sparse_terms(const Adjacency& adj) {
    const std::size_t n = adj.size();
    std::vector<Term> terms;
    // Exact terms for every pair within kNearHops links, which keep the local shape; each
    // pair once (from its lower node).
    std::vector<double> dist(n, std::numeric_limits<double>::infinity());
    std::vector<int> hops(n, -1);
    std::vector<std::size_t> reached;
    for (std::size_t i = 0; i < n; ++i) {
        reached.assign(1, i);
        hops[i] = 0;
        dist[i] = 0;
        for (std::size_t k = 0; k < reached.size(); ++k) {
            const std::size_t u = reached[k];
            if (hops[u] == kNearHops)
                continue;
            for (const auto& [v, len] : adj[u])
                if (hops[v] < 0) {
                    hops[v] = hops[u] + 1;
                    dist[v] = dist[u] + len;
                    reached.push_back(v);
                }
        }
        for (std::size_t v : reached) {
            if (v > i)
                terms.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(v),
                                 dist[v], 1 / (dist[v] * dist[v])});
            hops[v] = -1;
            dist[v] = std::numeric_limits<double>::infinity();
        }
    }
    // Pivots farthest-first from node 0; each node belongs to its nearest pivot.
    const std::size_t pivots = std::min(kStressPivots, n);
    std::vector<std::size_t> pivot_node(pivots, 0);
    std::vector<std::vector<double>> from(pivots);
    std::vector<double> nearest(n, std::numeric_limits<double>::infinity());
    std::vector<std::size_t> region(n, 0);
    for (std::size_t p = 0; p < pivots; ++p) {
        distances_from(adj, pivot_node[p], from[p]);
        for (std::size_t v = 0; v < n; ++v)
            if (from[p][v] < nearest[v]) {
                nearest[v] = from[p][v];
                region[v] = p;
            }
        if (p + 1 < pivots)
            pivot_node[p + 1] = static_cast<std::size_t>(
                std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
    }
    std::vector<double> members(pivots, 0);
    for (std::size_t v = 0; v < n; ++v)
        members[region[v]] += 1;
    for (std::size_t p = 0; p < pivots; ++p)
        for (std::size_t v = 0; v < n; ++v) {
            const double d = from[p][v];
            if (v == pivot_node[p] || !std::isfinite(d) || d <= 0)
                continue;
            // Pairs near enough for exact terms take no pivot term as well.
            terms.push_back({static_cast<std::uint32_t>(v),
                             static_cast<std::uint32_t>(pivot_node[p]), d, members[p] / (d * d)});
        }
    return terms;
}

// Pushes apart, each by half the shortfall, every two circles closer than their radii and
// `gap`; pairs found by a sweep along x. Returns how many pairs were pushed.
std::size_t push_overlaps(const std::vector<double>& radii, double gap, std::vector<double>& x,
                          std::vector<double>& y, std::vector<std::size_t>& order) {
    const std::size_t n = radii.size();
    // By left edge: once a circle's left edge lies past circle i's right edge and the gap, so
    // do all after it.
    const auto left = [&](std::size_t a) { return x[a] - radii[a]; };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return left(a) < left(b) || (left(a) == left(b) && a < b);
    });
    std::size_t pushed = 0;
    for (std::size_t s = 0; s < n; ++s) {
        const std::size_t i = order[s];
        for (std::size_t u = s + 1; u < n; ++u) {
            const std::size_t j = order[u];
            if (left(j) >= x[i] + radii[i] + gap)
                break;
            const double need = radii[i] + radii[j] + gap;
            double dx = x[j] - x[i], dy = y[j] - y[i];
            double d = std::sqrt(dx * dx + dy * dy);
            if (d >= need)
                continue;
            if (d == 0) {  // one on the other: apart along a direction of their own
                dx = static_cast<double>((i * 7 + j * 13) % 17) - 8;
                dy = 1;
                d = std::sqrt(dx * dx + dy * dy);
                const double shift = 1e-6;
                x[j] += dx / d * shift;
                y[j] += dy / d * shift;
                dx *= shift / d;
                dy *= shift / d;
                d = shift;
            }
            const double move = (need - d) / (2 * d);
            x[i] -= dx * move;
            y[i] -= dy * move;
            x[j] += dx * move;
            y[j] += dy * move;
            ++pushed;
        }
    }
    return pushed;
}

// One sweep over the terms, in their shuffled order forwards or backwards: shuffling once and
// reversing each sweep keeps the order free of the network's own while the sweep reads memory
// in sequence (a fresh shuffle per sweep cost more than the updates on a thousand taxa).
void stress_sweep(const std::vector<Term>& terms, double eta, bool backwards,
                  std::vector<double>& x, std::vector<double>& y) {
    const std::size_t n = terms.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Term& t = terms[backwards ? n - 1 - k : k];
        const double mu = std::min(t.w * eta, 1.0);
        const double dx = x[t.i] - x[t.j], dy = y[t.i] - y[t.j];
        double mag = std::sqrt(dx * dx + dy * dy);
        if (mag == 0)
            mag = 1e-9;
        const double r = mu * (mag - t.d) / (2 * mag);
        x[t.i] -= r * dx;
        y[t.i] -= r * dy;
        x[t.j] += r * dx;
        y[t.j] += r * dy;
    }
}

}  // namespace

void stress_layout(const std::vector<double>& radii, const std::vector<StressEdge>& edges,
                   double gap, std::vector<double>& x, std::vector<double>& y) {
    const std::size_t n = radii.size();
    x.assign(n, 0);
    y.assign(n, 0);
    if (n < 2)
        return;
    Adjacency adj(n);
    double total = 0;
    for (const StressEdge& e : edges) {
        adj[e.a].push_back({e.b, e.length});
        adj[e.b].push_back({e.a, e.length});
        total += e.length;
    }
    std::vector<Term> terms = n <= kDenseStress ? dense_terms(adj) : sparse_terms(adj);
    if (terms.empty())
        return;

    Random random{1};
    const double spread =
        std::sqrt(static_cast<double>(n)) * total / static_cast<double>(edges.size() + 1);
    for (std::size_t v = 0; v < n; ++v) {
        x[v] = random.unit() * spread;
        y[v] = random.unit() * spread;
    }
    double w_min = std::numeric_limits<double>::max(), w_max = 0;
    for (const Term& t : terms) {
        w_min = std::min(w_min, t.w);
        w_max = std::max(w_max, t.w);
    }
    const double eta_max = 1 / w_min, eta_min = kLeastStep / w_max;
    const double decay = std::log(eta_max / eta_min) / (kSweeps - 1);
    for (std::size_t k = terms.size() - 1; k > 0; --k)  // Fisher-Yates
        std::swap(terms[k], terms[random.below(k + 1)]);
    for (int sweep = 0; sweep < kSweeps; ++sweep)
        stress_sweep(terms, eta_max * std::exp(-decay * sweep), sweep % 2 == 1, x, y);
    std::vector<std::size_t> order(n);
    for (std::size_t v = 0; v < n; ++v)
        order[v] = v;
    for (int sweep = 0; sweep < kMixedSweeps; ++sweep) {
        stress_sweep(terms, eta_min, sweep % 2 == 1, x, y);
        push_overlaps(radii, gap, x, y, order);
    }
    for (int sweep = 0; sweep < kPushSweeps; ++sweep)
        if (push_overlaps(radii, gap, x, y, order) == 0)
            break;
}

}  // namespace brenn::draw
