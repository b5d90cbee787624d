#include "draw/layout.h"

#include <gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace brenn::draw {

namespace {

// Gap kept between two circles by the overlap removal, in points.
constexpr double kCircleGap = 3;

// Graphviz reports through a process-wide error hook; the messages of one layout are kept
// here so that a failure can say what went wrong instead of printing to stderr.
std::string g_graphviz_messages;

int collect_graphviz_message(char* text) {
    g_graphviz_messages += text;
    return 0;
}

std::string inches(double points) {
    return std::to_string(points / 72.0);
}

struct GraphvizContext {
    GVC_t* gvc = gvContext();
    ~GraphvizContext() { gvFreeContext(gvc); }
};

struct GraphvizGraph {
    Agraph_t* graph;
    explicit GraphvizGraph(const char* name)
        : graph(agopen(const_cast<char*>(name), Agundirected, nullptr)) {}
    ~GraphvizGraph() { agclose(graph); }
};

void set_default(Agraph_t* graph, int kind, const char* name, const std::string& value) {
    agattr(graph, kind, const_cast<char*>(name), const_cast<char*>(value.c_str()));
}

void set(void* object, const char* name, const std::string& value) {
    agset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()));
}

}  // namespace

double taxon_radius(const mjn::Taxon& taxon) {
    if (taxon.median)
        return kMedianRadius;
    return kUnitRadius * std::sqrt(static_cast<double>(std::max<std::size_t>(taxon.frequency, 1)));
}

double link_length(std::size_t mutations) {
    const double m = static_cast<double>(std::max<std::size_t>(mutations, 1));
    const double linear = static_cast<double>(kLinearMutations);
    if (m <= linear)
        return kMutationLength * m;
    return kMutationLength * (linear + std::sqrt(m - linear));
}

JobStatus lay_out_network(const mjn::Network& network, Layout& layout) {
    const std::size_t n = network.taxa.size();
    layout.radii.resize(n);
    layout.centres.assign(n, Point{});
    for (std::size_t t = 0; t < n; ++t)
        layout.radii[t] = taxon_radius(network.taxa[t]);
    if (n <= 1) {
        const double r = n == 1 ? layout.radii[0] : 0;
        if (n == 1)
            layout.centres[0] = {r, r};
        layout.width = layout.height = 2 * r;
        return JobStatus::ok();
    }

    // Graphviz keeps its error hook and random generators process-wide: one layout at a time,
    // and both generators (sfdp and the overlap removal draw from rand, neato from drand48)
    // reseeded, so that a second layout in the same process gives the same picture.
    static std::mutex graphviz_mutex;
    const std::lock_guard lock(graphviz_mutex);
    std::srand(1);
    srand48(1);
    g_graphviz_messages.clear();
    agseterr(AGWARN);
    agseterrf(collect_graphviz_message);
    GraphvizContext context;
    GraphvizGraph g("network");
    const bool large = n > kLargeNetwork;
    set_default(g.graph, AGRAPH, "mode", "major");
    set_default(g.graph, AGRAPH, "start",
                "random7");  // fixed seed: the same input, the same picture
    set_default(g.graph, AGRAPH, "overlap", "prism");
    set_default(g.graph, AGRAPH, "sep", "+" + std::to_string(kCircleGap));
    set_default(g.graph, AGRAPH, "splines", "false");
    set_default(g.graph, AGRAPH, "outputorder", "edgesfirst");
    set_default(g.graph, AGNODE, "shape", "circle");
    set_default(g.graph, AGNODE, "fixedsize", "true");
    set_default(g.graph, AGNODE, "label", "");
    set_default(g.graph, AGNODE, "width", "0.1");
    set_default(g.graph, AGNODE, "height", "0.1");
    set_default(g.graph, AGEDGE, "len", "1");
    if (large)
        set_default(g.graph, AGRAPH, "K", inches(kMutationLength));

    std::vector<Agnode_t*> nodes(n);
    for (std::size_t t = 0; t < n; ++t) {
        const std::string id = std::to_string(t);
        nodes[t] = agnode(g.graph, const_cast<char*>(id.c_str()), 1);
        const std::string diameter = inches(2 * layout.radii[t]);
        set(nodes[t], "width", diameter);
        set(nodes[t], "height", diameter);
    }
    for (const mjn::Link& link : network.links) {
        Agedge_t* edge = agedge(g.graph, nodes[link.taxon1], nodes[link.taxon2], nullptr, 1);
        const double wanted = link_length(link.characters.size()) + layout.radii[link.taxon1] +
                              layout.radii[link.taxon2];
        set(edge, "len", inches(wanted));
    }

    const std::string engine = large ? "sfdp" : "neato";
    if (gvLayout(context.gvc, g.graph, engine.c_str()) != 0) {
        agseterrf(nullptr);
        return JobStatus::library_failed("Graphviz " + engine,
                                         "the network layout failed: " + g_graphviz_messages);
    }
    double min_x = std::numeric_limits<double>::max();
    double min_y = min_x;
    double max_x = std::numeric_limits<double>::lowest();
    double max_y = max_x;
    for (std::size_t t = 0; t < n; ++t) {
        // Graphviz's y axis points up; the picture's points down.
        const Point p{ND_coord(nodes[t]).x, -ND_coord(nodes[t]).y};
        layout.centres[t] = p;
        min_x = std::min(min_x, p.x - layout.radii[t]);
        min_y = std::min(min_y, p.y - layout.radii[t]);
        max_x = std::max(max_x, p.x + layout.radii[t]);
        max_y = std::max(max_y, p.y + layout.radii[t]);
    }
    gvFreeLayout(context.gvc, g.graph);
    agseterrf(nullptr);
    for (Point& p : layout.centres) {
        p.x -= min_x;
        p.y -= min_y;
    }
    layout.width = max_x - min_x;
    layout.height = max_y - min_y;
    return JobStatus::ok();
}

}  // namespace brenn::draw
