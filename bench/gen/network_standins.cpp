#include "network_standins.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/fields.h"
#include "common/line_reader.h"
#include "output_file.h"

namespace brenn::gen {

namespace {

struct Haplotypes {
    std::vector<std::string> characters;  // short names, in column order
    std::vector<std::string> sequences;   // one per sample, in file order
};

bool read_short_names(const std::string& path, std::vector<std::string>& names,
                      std::string& error) {
    LineReader in;
    if (!in.open(path)) {
        error = path + ": cannot open";
        return false;
    }
    std::string_view line;
    std::vector<std::string_view> pieces;
    if (in.next(line)) {
        split_char(line, ';', true, pieces);
        for (auto p : pieces)
            names.emplace_back(p);
    }
    return true;
}

bool read_rdf(const std::string& path, std::size_t expected_columns, Haplotypes& h,
              std::string& error) {
    LineReader in;
    if (!in.open(path)) {
        error = path + ": cannot open";
        return false;
    }
    std::string_view line;
    std::vector<std::string_view> pieces;
    bool expect_sequence = false;
    while (in.next(line)) {
        const std::size_t n = in.line_number();
        if (n == 2) {
            split_char(line, ';', true, pieces);
            for (auto p : pieces)
                h.characters.emplace_back(p);
            if (h.characters.size() != expected_columns) {
                error = path + ":2: " + std::to_string(h.characters.size()) +
                        " columns, but the run log names " + std::to_string(expected_columns);
                return false;
            }
        } else if (n > 3) {
            if (expect_sequence) {
                if (line.size() != expected_columns) {
                    error = path + ":" + std::to_string(n) + ": sequence of " +
                            std::to_string(line.size()) + " symbols, expected " +
                            std::to_string(expected_columns);
                    return false;
                }
                h.sequences.emplace_back(line);
            } else if (line.empty() || line[0] != '>') {
                error = path + ":" + std::to_string(n) + ": expected a '>' record line";
                return false;
            }
            expect_sequence = !expect_sequence;
        }
    }
    if (in.line_number() < 3) {
        error = path + ": not an RDF file (fewer than three lines)";
        return false;
    }
    return true;
}

// Sites where both haplotypes are known and differ.
std::size_t distance(const std::string& a, const std::string& b) {
    std::size_t d = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k] && a[k] != 'N' && b[k] != 'N')
            ++d;
    return d;
}

struct Taxon {
    std::string sequence;
    std::size_t frequency = 0;
};

// Complete haplotypes first, so that a taxon stands for a fully known sequence wherever one
// was observed; haplotypes with unknown sites then join the first taxon they agree with.
std::vector<Taxon> group_taxa(const std::vector<std::string>& sequences) {
    std::vector<Taxon> taxa;
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& s : sequences) {
        if (s.find('N') != std::string::npos)
            continue;
        auto [it, added] = index.emplace(s, taxa.size());
        if (added)
            taxa.push_back({s, 0});
        ++taxa[it->second].frequency;
    }
    for (const auto& s : sequences) {
        if (s.find('N') == std::string::npos)
            continue;
        std::size_t t = 0;
        while (t < taxa.size() && distance(taxa[t].sequence, s) != 0)
            ++t;
        if (t == taxa.size())
            taxa.push_back({s, 0});
        ++taxa[t].frequency;
    }
    return taxa;
}

// Prim's algorithm; link i joins taxon parent[i] and taxon i (taxon 0 is the start).
std::vector<std::size_t> spanning_tree(const std::vector<Taxon>& taxa) {
    const std::size_t n = taxa.size();
    constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> parent(n, 0), best(n, kFar);
    std::vector<bool> joined(n, false);
    if (n == 0)
        return parent;
    best[0] = 0;
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t next = kFar;
        for (std::size_t i = 0; i < n; ++i)
            if (!joined[i] && (next == kFar || best[i] < best[next]))
                next = i;
        joined[next] = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (joined[i])
                continue;
            const std::size_t d = distance(taxa[next].sequence, taxa[i].sequence);
            if (d < best[i]) {
                best[i] = d;
                parent[i] = next;
            }
        }
    }
    return parent;
}

// Joins the pieces of one output line without a temporary per piece.
std::string concat(std::initializer_list<std::string_view> pieces) {
    std::string s;
    for (auto p : pieces)
        s.append(p);
    return s;
}

std::string padded(std::string name) {
    if (name.size() < 6)
        name.resize(6, ' ');
    return name;
}

std::string taxon_name(std::size_t i) {
    return padded("H_" + std::to_string(i + 1));
}

void crlf(OutputFile& out, const std::string& line) {
    out.append(line);
    out.append("\r\n");
}

bool write_fdi(const std::string& path, const std::vector<Taxon>& taxa,
               const std::vector<std::size_t>& parent, const std::vector<std::string>& characters,
               std::size_t samples, std::string& error) {
    OutputFile out;
    if (!out.open(path)) {
        error = out.error();
        return false;
    }
    for (const char* line :
         {"SHOW_NODENAMES;TRUE", "NODES_PROPORTIONAL;TRUE", "SHOW_ONLY_TORSO;FALSE",
          "SHOW_MEDIANS;TRUE", "SHOW_MEDIAN_NAMES;TRUE", "SHOW_CHARACTERS;TRUE",
          "MIN_CIRC_RADIUS;4", "MAX_CIRC_RADIUS;50", "MED_RADIUS;3", "", "SPECIAL_FILE_TYPE;FALSE",
          "DIAGRAM_CENTER;500;400", "IMAGE_CENTER;500;400"})
        crlf(out, line);
    crlf(out, "NUMBER_OF_TAXA;" + std::to_string(taxa.size()));
    for (std::size_t i = 0; i < taxa.size(); ++i) {
        const std::string f = std::to_string(taxa[i].frequency);
        crlf(out, concat({"TAXON_NAME;", taxon_name(i),
                          ";TAXON_NAME_HEIGHT;10;TAXON_NAME_COLOR;0;TAXON_FREQUENCY;", f,
                          ";TAXON_ORIG_FREQUENCY;", f,
                          ";TAXON_GEOGRAPHY;;TAXON_PHENOTYPE;;TAXON_LINEAGE;;TAXON_X;",
                          std::to_string(100 + 60 * (i % 16)), ";TAXON_Y;",
                          std::to_string(100 + 60 * (i / 16)),
                          ";TAXON_COLOR_PIE1;65535;TAXON_PIE_FREQUENCY1;", f,
                          ";TAXON_STYLE_PIE1;SOLID;TAXON_LINE_WIDTH;1;TAXON_LINE_COLOR;0;",
                          "TAXON_LINE_STYLE;SOLID;TAXON_ACTIVE;TRUE"}));
    }
    crlf(out, "");
    crlf(out, "NUMBER_OF_LINKS;" + std::to_string(taxa.empty() ? 0 : taxa.size() - 1));
    for (std::size_t i = 1; i < taxa.size(); ++i) {
        const std::string& a = taxa[parent[i]].sequence;
        const std::string& b = taxa[i].sequence;
        std::string mutations;
        std::size_t count = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (a[k] == b[k] || a[k] == 'N' || b[k] == 'N')
                continue;
            const std::string m = "MUTATION" + std::to_string(++count);
            mutations += concat({";", m, "_NAME;", padded(characters[k]), ";", m,
                                 "_NAME_HEIGHT;10;", m, "_NAME_COLOR;255"});
        }
        crlf(out, concat({"LINK_TAXON1;", taxon_name(parent[i]), ";LINK_TAXON2;", taxon_name(i),
                          ";LINK_IN_TORSO;FALSE;LINK_TORSO_PART;0;NUMBER_OF_MUTATIONS;",
                          std::to_string(count), mutations,
                          ";LINK_LINE_WIDTH;1;LINK_LINE_STYLE;SOLID;LINK_LINE_COLOR;8421504;",
                          "LINK_ACTIVE;TRUE"}));
    }
    crlf(out, "");
    crlf(out, "NUMBER_OF_HELP_POINT_LINKS;0");
    crlf(out, "");
    crlf(out, "LONG_EDGES;0");
    crlf(out, "TOTAL_TAXA;" + std::to_string(samples));
    crlf(out, "TOTAL_HAPLOTYPES;" + std::to_string(taxa.size()));
    crlf(out, "NUMBER_EQUIVALENT_TAXA;0");
    if (!out.close()) {
        error = out.error();
        return false;
    }
    return true;
}

bool write_sta(const std::string& path, const std::vector<std::string>& characters,
               const std::vector<std::size_t>& mutations, std::size_t taxa, std::string& error) {
    OutputFile out;
    if (!out.open(path)) {
        error = out.error();
        return false;
    }
    crlf(out, "Network calculation statistics (stand-in made by brenn-gen)");
    crlf(out, "Number of taxa: " + std::to_string(taxa));
    crlf(out, "Number of links: " + std::to_string(taxa ? taxa - 1 : 0));
    crlf(out, "");
    crlf(out, "Maximum number of mutations at character");
    for (std::size_t k = 0; k < characters.size(); ++k) {
        std::string name = characters[k];
        if (name.size() < 8)
            name.resize(8, ' ');
        crlf(out, name + " : " + std::to_string(mutations[k]));
    }
    if (!out.close()) {
        error = out.error();
        return false;
    }
    return true;
}

}  // namespace

bool write_network_standins(const StandinFiles& files, StandinSummary& summary,
                            std::string& error) {
    std::vector<std::string> run_names;
    if (!read_short_names(files.run_log, run_names, error))
        return false;
    Haplotypes h;
    if (!read_rdf(files.rdf, run_names.size(), h, error))
        return false;
    for (std::size_t k = 0; k < run_names.size(); ++k) {
        if (run_names[k] != h.characters[k]) {
            error = files.rdf + ":2: column " + std::to_string(k + 1) + " is '" + h.characters[k] +
                    "', the run log says '" + run_names[k] + "'";
            return false;
        }
    }
    const std::vector<Taxon> taxa = group_taxa(h.sequences);
    const std::vector<std::size_t> parent = spanning_tree(taxa);
    std::vector<std::size_t> mutations(h.characters.size(), 0);
    for (std::size_t i = 1; i < taxa.size(); ++i) {
        const std::string& a = taxa[parent[i]].sequence;
        const std::string& b = taxa[i].sequence;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k] != b[k] && a[k] != 'N' && b[k] != 'N')
                ++mutations[k];
    }
    summary.characters = h.characters.size();
    summary.taxa = taxa.size();
    summary.links = taxa.empty() ? 0 : taxa.size() - 1;
    for (std::size_t m : mutations)
        if (m > 1)
            ++summary.recurrent;
    return write_sta(files.sta, h.characters, mutations, taxa.size(), error) &&
           write_fdi(files.fdi, taxa, parent, h.characters, h.sequences.size(), error);
}

}  // namespace brenn::gen
