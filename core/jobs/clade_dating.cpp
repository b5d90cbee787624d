#include "jobs/clade_dating.h"

#include <algorithm>

#include "dating/clade_founder.h"
#include "draw/link_labels.h"

namespace brenn::mjn {

namespace {

// A link the picture names a clade on: "M269 R1b1a1b" -> marker and clade.
struct NamedLink {
    std::size_t link = 0;
    std::string marker;
    std::string clade;
};

std::vector<NamedLink> named_links(const Network& network, const DatingInputs& inputs) {
    std::vector<NamedLink> named;
    if (inputs.run_log == nullptr || inputs.isogg == nullptr)
        return named;
    const std::vector<std::string> labels =
        draw::label_links(network, *inputs.run_log, *inputs.isogg);
    for (std::size_t l = 0; l < labels.size(); ++l) {
        const std::size_t space = labels[l].rfind(' ');
        if (space == std::string::npos)
            continue;
        named.push_back({l, labels[l].substr(0, space), labels[l].substr(space + 1)});
    }
    std::sort(named.begin(), named.end(),
              [](const NamedLink& a, const NamedLink& b) { return a.clade < b.clade; });
    return named;
}

std::optional<std::size_t> taxon_named(const Network& network, const std::string& name) {
    for (std::size_t t = 0; t < network.taxa.size(); ++t)
        if (network.taxa[t].name == name)
            return t;
    return std::nullopt;
}

// The founder the user named for `clade` (by longhand or short name); empty when none.
std::string root_for(const DatingInputs& inputs, const std::string& clade,
                     const std::string& short_name) {
    for (const auto& [name, taxon] : inputs.roots)
        if (name == clade || (!short_name.empty() && name == short_name) ||
            (inputs.calls != nullptr && inputs.calls->resolve(name) == clade))
            return taxon;
    return {};
}

bool below(const CladeCalls& calls, const std::string& clade, const std::string& ancestor) {
    const int node = calls.tree().find(clade);
    const int top = calls.tree().find(ancestor);
    return node != HaplogroupTree::kNotAClade && top != HaplogroupTree::kNotAClade &&
           calls.tree().descends_from(node, top);
}

// Founder from --root, or the note why the named taxon cannot be one.
bool fill_from_root(const Network& network, const dating::DatingGraph& graph,
                    const std::string& taxon, const DatingInputs& inputs, CladeTableRow& row) {
    if (taxon.empty())
        return false;
    if (const auto t = taxon_named(network, taxon))
        fill_age(graph, *t, taxon, inputs.clock, row);
    else
        row.note = "--root names " + taxon + ", not a taxon of this network";
    return true;
}

}  // namespace

dating::DatingGraph dating_graph(const Network& network,
                                 const std::function<bool(const std::string&)>* in_clade) {
    dating::DatingGraph graph;
    graph.men.reserve(network.taxa.size());
    for (const Taxon& t : network.taxa) {
        std::size_t men = 0;
        if (in_clade == nullptr)
            men = t.frequency;
        else
            for (const std::string& sample : t.samples)
                men += (*in_clade)(sample) ? 1 : 0;
        graph.men.push_back(men);
    }
    for (const Link& l : network.links)
        graph.links.push_back({l.taxon1, l.taxon2, l.characters.size()});
    return graph;
}

void fill_age(const dating::DatingGraph& graph, std::size_t founder,
              const std::string& founder_name, const std::optional<dating::MolecularClock>& clock,
              CladeTableRow& row) {
    std::string why_not;
    const dating::CladeAge age = dating::date_clade(graph, founder, why_not);
    row.men = age.men;
    row.haplotypes = age.haplotypes;
    if (!why_not.empty()) {
        row.note = why_not;
        return;
    }
    row.founder = founder_name;
    row.rho = age.rho;
    row.note = dating::age_note(age);
    row.sigma = age.sigma;
    if (clock) {
        const dating::CladeYears y = dating::clade_years(age, *clock);
        row.years = y.years;
        row.years_low = y.low;
        row.years_high = y.high;
    }
}

std::vector<CladeTableRow> date_network_clades(const Network& network, const DatingInputs& inputs,
                                               const CladeMembers* own) {
    std::vector<CladeTableRow> rows;
    const std::vector<NamedLink> named = named_links(network, inputs);
    const CladeCalls* calls = inputs.calls;

    // The own clade first, then the named ones; the far ends of the named links that lie
    // directly below the own clade locate its founder.
    std::vector<std::size_t> far_ends;
    std::vector<CladeTableRow> named_rows;
    for (const NamedLink& n : named) {
        if (own != nullptr && n.clade == own->clade)
            continue;
        CladeTableRow& row = named_rows.emplace_back();
        row.clade = n.clade;
        row.short_name = calls ? calls->short_name_of(n.clade) : std::string();
        if (row.short_name.empty())
            row.short_name = std::string(HaplogroupTree::major_of(n.clade)) + "-" + n.marker;
        const std::function<bool(const std::string&)> in_clade = [&](const std::string& sample) {
            return calls != nullptr && calls->is_called(sample) &&
                   below(*calls, calls->call_of(sample), n.clade);
        };
        const dating::DatingGraph graph = dating_graph(network, &in_clade);
        if (fill_from_root(network, graph, root_for(inputs, row.clade, row.short_name), inputs,
                           row))
            continue;
        if (calls == nullptr) {
            row.note = "the side of its men needs the haplogroup calls (--haplogroups)";
            continue;
        }
        const Link& link = network.links[n.link];
        const dating::FounderChoice founder =
            dating::founder_on_link(graph, {link.taxon1, link.taxon2, link.characters.size()});
        if (!founder.why_not.empty()) {
            row.note = founder.why_not;
            for (std::size_t m : graph.men)
                row.men += m;
            continue;
        }
        fill_age(graph, founder.taxon, network.taxa[founder.taxon].name, inputs.clock, row);
        // A clade below another named one below the own clade branches off that one, not off
        // the own clade; names above the own clade (its ancestors' markers recurring on a
        // link) do not count.
        if (own != nullptr) {
            bool outermost = below(*calls, n.clade, own->clade);
            for (const NamedLink& other : named)
                if (other.clade != n.clade && other.clade != own->clade &&
                    below(*calls, other.clade, own->clade) && below(*calls, n.clade, other.clade))
                    outermost = false;
            if (outermost)
                far_ends.push_back(founder.far_end);
        }
    }

    // A founder named after the network itself (its name, the RDF file's stem) dates all its
    // men, as `brenn date` dates a diagram.
    if (own == nullptr)
        for (const auto& [clade, taxon] : inputs.roots)
            if (clade == network.name) {
                CladeTableRow& row = rows.emplace_back();
                row.clade = clade;
                fill_from_root(network, dating_graph(network, nullptr), taxon, inputs, row);
            }
    if (own != nullptr) {
        CladeTableRow& row = rows.emplace_back();
        row.clade = own->clade;
        row.short_name = own->short_name;
        const dating::DatingGraph graph = dating_graph(network, nullptr);
        if (!fill_from_root(network, graph, root_for(inputs, row.clade, row.short_name), inputs,
                            row)) {
            const dating::FounderChoice founder = dating::founder_above(graph, far_ends);
            if (founder.why_not.empty()) {
                fill_age(graph, founder.taxon, network.taxa[founder.taxon].name, inputs.clock, row);
            } else {
                row.note = founder.why_not;
                for (std::size_t m : graph.men)
                    row.men += m;
            }
        }
    }
    rows.insert(rows.end(), named_rows.begin(), named_rows.end());
    return rows;
}

}  // namespace brenn::mjn
