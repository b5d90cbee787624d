#include "dating/clade_age.h"

#include <cmath>

namespace brenn::dating {

CladeAge date_clade(const DatingGraph& graph, std::size_t founder, std::string& why_not) {
    why_not.clear();
    CladeAge age;
    if (founder >= graph.men.size()) {
        why_not = "the founder is not a taxon of the network";
        return age;
    }
    const ShortestPathTree tree = shortest_path_tree(graph, founder);
    double path_sum = 0;
    for (std::size_t v = 0; v < graph.men.size(); ++v) {
        if (graph.men[v] == 0)
            continue;
        if (tree.distance[v] == kUnreached) {
            age.unreached += graph.men[v];
            continue;
        }
        age.men += graph.men[v];
        age.haplotypes += 1;
        path_sum += static_cast<double>(graph.men[v]) * static_cast<double>(tree.distance[v]);
    }
    if (age.men == 0) {
        why_not = age.unreached > 0 ? "no men connected to the founder" : "no men";
        return age;
    }

    // Men below each taxon of the tree, children before parents.
    std::vector<std::size_t> below(graph.men.size(), 0);
    double weighted = 0;
    for (auto it = tree.order.rbegin(); it != tree.order.rend(); ++it) {
        const std::size_t v = *it;
        below[v] += graph.men[v];
        if (tree.parent[v] == kUnreached)
            continue;
        below[tree.parent[v]] += below[v];
        const double m = static_cast<double>(below[v]);
        weighted += static_cast<double>(graph.links[tree.link[v]].mutations) * m * m;
    }
    const double n = static_cast<double>(age.men);
    age.rho = path_sum / n;
    age.sigma = std::sqrt(weighted) / n;
    return age;
}

CladeYears clade_years(const CladeAge& age, const MolecularClock& clock) {
    const double per_year = clock.rate * clock.callable_bp;
    return {age.rho / per_year, (age.rho - age.sigma) / per_year, (age.rho + age.sigma) / per_year};
}

std::string age_note(const CladeAge& age) {
    if (age.unreached == 0)
        return {};
    return std::to_string(age.unreached) + (age.unreached == 1 ? " man" : " men") +
           " not connected to the founder, left out";
}

}  // namespace brenn::dating
