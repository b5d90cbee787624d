// NEXUS for other network programs: the observed haplotypes (median vectors are the
// network's, not the data's) as TAXA, their sequences as CHARACTERS recoded to 0/1, and with
// groups a TRAITS block that counts each taxon's samples per group, in the layout PopART
// reads. Characters keep their 0/1 symbols when those are their two states; otherwise the
// state of the first haplotype becomes 0 and the other 1. "-" is a real deletion allele in
// our data, so it is one of the two states, never a gap.

#include <set>
#include <string>

#include "mjn/network_files.h"

namespace brenn::mjn {

namespace {

// The 0/1 code of every taxon's symbol, character by character.
std::vector<std::string> recoded(const Network& net) {
    const std::size_t m = net.characters.size();
    std::vector<std::string> zero_state(m);
    for (std::size_t k = 0; k < m; ++k) {
        std::set<char> states;
        for (const Taxon& t : net.taxa)
            if (!t.median)
                states.insert(t.sequence[k]);
        const bool binary = states.size() == 2 && states.count('0') && states.count('1');
        zero_state[k] = binary ? '0' : net.taxa.front().sequence[k];
    }
    std::vector<std::string> rows;
    for (const Taxon& t : net.taxa) {
        if (t.median)
            continue;
        std::string row(m, '0');
        for (std::size_t k = 0; k < m; ++k)
            row[k] = t.sequence[k] == zero_state[k][0] ? '0' : '1';
        rows.push_back(std::move(row));
    }
    return rows;
}

void traits_block(const Network& net, const std::map<std::string, std::string>& group_of,
                  std::string& out) {
    std::set<std::string> group_set;
    for (const auto& [sample, group] : group_of)
        group_set.insert(group);
    const std::vector<std::string> groups(group_set.begin(), group_set.end());
    out += "\nBEGIN TRAITS;\n";
    out += "  Dimensions NTRAITS=" + std::to_string(groups.size()) + ";\n";
    out += "  Format labels=yes missing=? separator=Comma;\n";
    out += "  TraitLabels";
    for (const std::string& g : groups)
        out += " " + nexus_word(g);
    out += ";\n  Matrix\n";
    for (const Taxon& t : net.taxa) {
        if (t.median)
            continue;
        std::map<std::string, std::size_t> count;
        for (const std::string& s : t.samples)
            if (auto it = group_of.find(s); it != group_of.end())
                ++count[it->second];
        out += nexus_word(t.name) + " ";
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (i > 0)
                out += ',';
            out += std::to_string(count[groups[i]]);
        }
        out += '\n';
    }
    out += "  ;\nEND;\n";
}

}  // namespace

std::string nexus_word(const std::string& word) {
    bool plain = !word.empty();
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.'))
            plain = false;
    if (plain)
        return word;
    std::string q = "'";
    for (char c : word) {
        q += c;
        if (c == '\'')
            q += '\'';
    }
    return q + "'";
}

std::string nexus_text(const Network& net, const std::map<std::string, std::string>& group_of) {
    std::size_t observed = 0;
    for (const Taxon& t : net.taxa)
        observed += !t.median;
    std::string out = "#NEXUS\n\nBEGIN TAXA;\n";
    out += "  DIMENSIONS NTAX=" + std::to_string(observed) + ";\n  TAXLABELS\n";
    for (const Taxon& t : net.taxa)
        if (!t.median)
            out += "    " + nexus_word(t.name) + "\n";
    out += "  ;\nEND;\n\nBEGIN CHARACTERS;\n";
    out += "  DIMENSIONS NCHAR=" + std::to_string(net.characters.size()) + ";\n";
    out += "  FORMAT DATATYPE=STANDARD SYMBOLS=\"01\" MISSING=N;\n";
    if (!net.characters.empty()) {
        out += "  CHARSTATELABELS\n";
        for (std::size_t k = 0; k < net.characters.size(); ++k)
            out += "    " + std::to_string(k + 1) + " " + nexus_word(net.characters[k].name) +
                   (k + 1 < net.characters.size() ? ",\n" : "\n");
        out += "  ;\n";
    }
    out += "  MATRIX\n";
    const std::vector<std::string> rows =
        net.taxa.empty() ? std::vector<std::string>{} : recoded(net);
    std::size_t r = 0;
    for (const Taxon& t : net.taxa)
        if (!t.median)
            out += "    " + nexus_word(t.name) + " " + rows[r++] + "\n";
    out += "  ;\nEND;\n";
    if (!group_of.empty())
        traits_block(net, group_of, out);
    return out;
}

}  // namespace brenn::mjn
