#include "dating/clade_founder.h"

#include <limits>

namespace brenn::dating {

FounderChoice founder_on_link(const DatingGraph& graph, const DatingLink& link) {
    FounderChoice choice;
    const ShortestPathTree from_a = shortest_path_tree(graph, link.a);
    const ShortestPathTree from_b = shortest_path_tree(graph, link.b);
    std::size_t men_a = 0;
    std::size_t men_b = 0;
    for (std::size_t v = 0; v < graph.men.size(); ++v) {
        if (from_a.distance[v] < from_b.distance[v])
            men_a += graph.men[v];
        else if (from_b.distance[v] < from_a.distance[v])
            men_b += graph.men[v];
    }
    if (men_a == 0 && men_b == 0) {
        choice.why_not = "no men of the clade on either side of its link";
        return choice;
    }
    if (men_a == men_b) {
        choice.why_not = "as many of the clade's men on either side of its link";
        return choice;
    }
    choice.taxon = men_a > men_b ? link.a : link.b;
    choice.far_end = men_a > men_b ? link.b : link.a;
    return choice;
}

FounderChoice founder_above(const DatingGraph& graph, const std::vector<std::size_t>& far_ends) {
    FounderChoice choice;
    if (far_ends.empty() && graph.men.size() == 1) {  // one haplotype: the clade starts there
        choice.taxon = 0;
        return choice;
    }
    if (far_ends.empty()) {
        choice.why_not = "no clade below it is named on a link of its network; give --root";
        return choice;
    }
    std::vector<std::size_t> total(graph.men.size(), 0);
    for (std::size_t end : far_ends) {
        const ShortestPathTree tree = shortest_path_tree(graph, end);
        for (std::size_t v = 0; v < total.size(); ++v)
            total[v] = tree.distance[v] == kUnreached || total[v] == kUnreached
                           ? kUnreached
                           : total[v] + tree.distance[v];
    }
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (std::size_t v = 0; v < total.size(); ++v)
        if (total[v] != kUnreached && total[v] < best) {
            best = total[v];
            choice.taxon = v;
        }
    if (choice.taxon == kUnreached)
        choice.why_not = "the links naming the clades below it are not connected";
    return choice;
}

}  // namespace brenn::dating
