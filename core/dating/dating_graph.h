#pragma once

// The network as the dating reads it: taxa that hold some of a clade's men, and links that
// carry mutations between them. Plain numbers, so that a network built here and a diagram
// file read back from another program are dated by the same code: the caller counts each
// taxon's men of the clade (zero for median vectors and for men of other clades) and each
// link's mutations. Taxon order is the order of `men`; it breaks ties between shortest paths.

#include <cstddef>
#include <vector>

namespace brenn::dating {

struct DatingLink {
    std::size_t a = 0;  // taxon indices
    std::size_t b = 0;
    std::size_t mutations = 0;
};

struct DatingGraph {
    std::vector<std::size_t> men;  // per taxon: the clade's men it holds
    std::vector<DatingLink> links;
};

inline constexpr std::size_t kUnreached = static_cast<std::size_t>(-1);

// The shortest path from one taxon to every other, in mutations, and the tree those paths
// form: parent[v] is the taxon before v on its path (kUnreached for the source and for taxa
// the source does not reach), link[v] the link between them. Where several shortest paths
// reach v, the one through the lowest-numbered taxon is taken, so the tree is the same on
// every run and every machine. `order` lists the reached taxa source first, each after its
// parent. Dijkstra's algorithm on a binary heap: O((taxa + links) log taxa).
struct ShortestPathTree {
    std::vector<std::size_t> distance;  // kUnreached when not reached
    std::vector<std::size_t> parent;
    std::vector<std::size_t> link;
    std::vector<std::size_t> order;
};

ShortestPathTree shortest_path_tree(const DatingGraph& graph, std::size_t source);

}  // namespace brenn::dating
