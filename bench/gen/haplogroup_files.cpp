#include "haplogroup_files.h"

#include <algorithm>

#include "output_file.h"
#include "rng.h"

namespace brenn::gen {

namespace {

constexpr std::uint64_t kAlleleTableStream = 0x414c4c454c450000ULL;

bool write_text(const std::string& text, const std::string& path, std::string& error) {
    OutputFile out;
    if (!out.open(path)) {
        error = out.error();
        return false;
    }
    out.append(text);
    if (!out.close()) {
        error = out.error();
        return false;
    }
    return true;
}

bool is_homozygous(const char* genotypes, std::size_t k, char allele) {
    return genotypes[4 * k + 1] == allele && genotypes[4 * k + 3] == allele;
}

// The nodes whose carriers show the derived allele of SNP s.
std::vector<int> branches_of(const SnpModel& s) {
    if (s.kind == SnpKind::Invariant || s.derived_node < 0)
        return {};
    if (s.kind == SnpKind::Recurrent)
        return {s.derived_node, s.second_node};
    return {s.derived_node};
}

}  // namespace

std::vector<std::string> allele_table_names(const std::vector<TreeNode>& nodes) {
    std::vector<std::string> names(nodes.size());
    // Depth-first order: a parent always comes before its children.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TreeNode& n = nodes[i];
        if (n.parent < 0) {
            names[i] = "R";
            continue;
        }
        const std::string& up = names[n.parent];
        const auto& siblings = nodes[n.parent].children;
        const int rank = static_cast<int>(
            std::find(siblings.begin(), siblings.end(), static_cast<int>(i)) - siblings.begin());
        const bool after_digit = up.back() >= '0' && up.back() <= '9';
        names[i] = up + (after_digit ? std::string(1, static_cast<char>('a' + rank))
                                     : std::to_string(rank + 1));
    }
    return names;
}

bool write_allele_table(const YModel& m, const std::string& path, std::string& error) {
    const std::vector<std::string> names = allele_table_names(m.nodes);
    Rng rng(m.options.seed ^ kAlleleTableStream);
    std::string text;
    auto add = [&text](const std::string& marker, const std::string& clade, std::uint64_t position,
                       char ancestral, char derived) {
        text += marker + '\t' + clade + '\t' + std::to_string(position) + '\t' + ancestral + '\t' +
                derived + '\n';
    };
    std::uint64_t serial = 0;
    auto new_marker = [&serial] { return "GEN" + std::to_string(++serial); };
    for (const SnpModel& s : m.snps) {
        const std::vector<int> branches = branches_of(s);
        for (std::size_t b = 0; b < branches.size(); ++b) {
            const std::string marker =
                branches.size() > 1 ? s.name + "." + std::to_string(b + 1) : s.name;
            add(marker, names[branches[b]], s.position, s.ancestral, s.derived);
        }
        if (branches.size() != 1)
            continue;
        const int node = branches[0];
        if (rng.below(100) < 10)
            add(new_marker(), names[node], s.position, s.ancestral, s.derived);
        if (rng.below(100) < 10 && m.nodes[node].parent > 0)
            add(new_marker(), names[m.nodes[node].parent] + "~", s.position, s.ancestral,
                s.derived);
    }
    // Known markers the array does not type: positions between the typed ones.
    for (std::size_t k = 0; k + 1 < m.snps.size() && m.nodes.size() > 1; k += 3) {
        const std::uint64_t p = m.snps[k].position + 1;
        if (p < m.snps[k + 1].position)
            add(new_marker(), names[1 + rng.below(m.nodes.size() - 1)], p, 'C', 'T');
    }
    return write_text(text, path, error);
}

ShownLineage::ShownLineage(const YModel& m) : model_(m), path_markers_(m.nodes.size()) {
    for (std::size_t k = 0; k < m.snps.size(); ++k)
        for (int branch : branches_of(m.snps[k]))
            for (std::size_t node = 0; node < m.nodes.size(); ++node)
                if (descends_from(m.nodes, static_cast<int>(node), branch))
                    path_markers_[node].push_back({static_cast<std::uint32_t>(k), branch});
}

int ShownLineage::of(int node, const char* genotypes) const {
    int shown = -1;
    std::size_t derived_calls = 0;
    for (const Marker& marker : path_markers_[node]) {
        if (!is_homozygous(genotypes, marker.snp, model_.snps[marker.snp].derived))
            continue;
        ++derived_calls;
        if (shown < 0 || model_.nodes[marker.branch].depth > model_.nodes[shown].depth)
            shown = marker.branch;
    }
    return derived_calls >= 2 ? shown : -1;
}

bool write_lineages(const YModel& m, const std::vector<ManLineage>& men, const std::string& path,
                    std::string& error) {
    const std::vector<std::string> names = allele_table_names(m.nodes);
    std::string text = "sample\tlineage\tshown\n";
    for (const ManLineage& man : men)
        text += man.id + '\t' + names[man.node] + '\t' +
                (man.shown < 0 ? std::string("unassigned") : names[man.shown]) + '\n';
    return write_text(text, path, error);
}

}  // namespace brenn::gen
