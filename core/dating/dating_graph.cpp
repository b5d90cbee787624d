#include "dating/dating_graph.h"

#include <functional>
#include <queue>
#include <utility>

namespace brenn::dating {

namespace {

struct Step {
    std::size_t to;
    std::size_t link;
};

std::vector<std::vector<Step>> neighbours(const DatingGraph& graph) {
    std::vector<std::vector<Step>> out(graph.men.size());
    for (std::size_t l = 0; l < graph.links.size(); ++l) {
        const DatingLink& link = graph.links[l];
        out[link.a].push_back({link.b, l});
        out[link.b].push_back({link.a, l});
    }
    return out;
}

}  // namespace

ShortestPathTree shortest_path_tree(const DatingGraph& graph, std::size_t source) {
    const std::size_t n = graph.men.size();
    ShortestPathTree tree;
    tree.distance.assign(n, kUnreached);
    tree.parent.assign(n, kUnreached);
    tree.link.assign(n, kUnreached);
    if (source >= n)
        return tree;
    const std::vector<std::vector<Step>> next = neighbours(graph);

    // Taxa leave the heap by distance and then by number; a taxon's parent is fixed when it
    // leaves, as the lowest-numbered settled taxon on a shortest path to it. A link without
    // mutations cannot then make a loop of parents: both its ends are settled in turn.
    using Entry = std::pair<std::size_t, std::size_t>;  // distance, taxon
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    std::vector<bool> settled(n, false);
    tree.distance[source] = 0;
    heap.push({0, source});
    while (!heap.empty()) {
        const auto [d, v] = heap.top();
        heap.pop();
        if (settled[v] || d != tree.distance[v])
            continue;
        settled[v] = true;
        tree.order.push_back(v);
        for (const Step& s : next[v]) {
            if (settled[s.to]) {
                continue;
            }
            const std::size_t through = d + graph.links[s.link].mutations;
            if (through < tree.distance[s.to]) {
                tree.distance[s.to] = through;
                heap.push({through, s.to});
            }
        }
        // The parent: among settled neighbours on a shortest path, the lowest-numbered.
        if (v == source)
            continue;
        for (const Step& s : next[v]) {
            if (!settled[s.to] || s.to == v)
                continue;
            if (tree.distance[s.to] + graph.links[s.link].mutations != d)
                continue;
            if (tree.parent[v] == kUnreached || s.to < tree.parent[v] ||
                (s.to == tree.parent[v] &&
                 graph.links[s.link].mutations < graph.links[tree.link[v]].mutations)) {
                tree.parent[v] = s.to;
                tree.link[v] = s.link;
            }
        }
    }
    return tree;
}

}  // namespace brenn::dating
