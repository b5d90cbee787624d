#include "dating/diagram_dating.h"

#include <algorithm>

namespace brenn::dating {

namespace {

std::string without_blanks(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

}  // namespace

std::optional<std::size_t> find_taxon(const FdiDiagram& diagram, const std::string& name) {
    for (std::size_t t = 0; t < diagram.taxa.size(); ++t)
        if (diagram.taxa[t].name == name)
            return t;
    const std::string bare = without_blanks(name);
    for (std::size_t t = 0; t < diagram.taxa.size(); ++t)
        if (without_blanks(diagram.taxa[t].name) == bare)
            return t;
    return std::nullopt;
}

JobStatus date_diagram(const FdiDiagram& diagram, const std::string& file, const std::string& root,
                       const std::optional<MolecularClock>& clock, CladeTableRow& row) {
    const std::optional<std::size_t> founder = find_taxon(diagram, root);
    if (!founder)
        return JobStatus::inconsistent(file, "no taxon named '" + root + "' in the diagram");
    DatingGraph graph;
    for (const FdiTaxon& t : diagram.taxa)
        graph.men.push_back(t.frequency);
    for (const FdiLink& l : diagram.links)
        graph.links.push_back({l.taxon1, l.taxon2, l.mutation_count});

    row = CladeTableRow{};
    row.clade = diagram.taxa[*founder].name;
    std::string why_not;
    const CladeAge age = date_clade(graph, *founder, why_not);
    row.men = age.men;
    row.haplotypes = age.haplotypes;
    if (!why_not.empty()) {
        row.note = why_not;
        return JobStatus::ok();
    }
    row.founder = row.clade;
    row.rho = age.rho;
    row.note = age_note(age);
    row.sigma = age.sigma;
    if (clock) {
        const CladeYears y = clade_years(age, *clock);
        row.years = y.years;
        row.years_low = y.low;
        row.years_high = y.high;
    }
    return JobStatus::ok();
}

}  // namespace brenn::dating
