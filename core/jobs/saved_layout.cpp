#include "jobs/saved_layout.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "formats/fdi_diagram.h"

namespace brenn {

JobStatus saved_layout(const mjn::Network& network, const std::string& fdi_path,
                       draw::Layout& layout, SavedLayoutSummary& summary) {
    summary = SavedLayoutSummary{};
    FdiDiagram diagram;
    if (JobStatus st = read_fdi_diagram(fdi_path, diagram); !st.succeeded())
        return st;
    std::map<std::string, const FdiTaxon*> by_name;
    for (const FdiTaxon& t : diagram.taxa)
        by_name[t.name] = &t;
    const std::size_t n = network.taxa.size();
    layout.centres.assign(n, {});
    layout.radii.resize(n);
    std::vector<bool> placed(n, false);
    for (std::size_t t = 0; t < n; ++t) {
        layout.radii[t] = draw::taxon_radius(network.taxa[t]);
        if (auto it = by_name.find(network.taxa[t].name); it != by_name.end()) {
            layout.centres[t] = {static_cast<double>(it->second->x),
                                 static_cast<double>(it->second->y)};
            placed[t] = true;
            ++summary.placed;
        }
    }
    if (summary.placed == 0)
        return JobStatus::inconsistent(fdi_path, "the layout file holds no taxon of this network");
    std::vector<std::vector<std::size_t>> neighbours(n);
    for (const mjn::Link& l : network.links) {
        neighbours[l.taxon1].push_back(l.taxon2);
        neighbours[l.taxon2].push_back(l.taxon1);
    }
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t t = 0; t < n; ++t) {
            if (placed[t])
                continue;
            double x = 0, y = 0, k = 0;
            for (std::size_t v : neighbours[t])
                if (placed[v]) {
                    x += layout.centres[v].x;
                    y += layout.centres[v].y;
                    k += 1;
                }
            if (k == 0)
                continue;
            const double aside = draw::kMutationLength * static_cast<double>(1 + summary.added % 4);
            layout.centres[t] = {x / k + aside, y / k + aside / 2};
            placed[t] = true;
            ++summary.added;
            progress = true;
        }
    }
    draw::fit_to_circles(layout);
    return JobStatus::ok();
}

}  // namespace brenn
