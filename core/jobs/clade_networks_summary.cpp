#include "jobs/clade_networks_summary.h"

#include <algorithm>
#include <sstream>

#include "jobs/build_network_summary.h"

namespace brenn::mjn {

namespace {

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string network_line(const CladeNetwork& n) {
    const BuildNetworkSummary& b = n.build;
    return "  " + n.clade + ": " + std::to_string(b.samples_kept) + " men, " +
           std::to_string(b.characters_used) + " characters, " + std::to_string(b.haplotypes) +
           " haplotypes, " + std::to_string(b.medians) + " median vectors, " +
           std::to_string(b.links) + " links (" + n.folder + ")";
}

}  // namespace

std::vector<std::string> clade_table_lines(const std::vector<CladeTableRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& line : split_lines(clades_table_text(rows))) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        cells.push_back(std::move(fields));
    }
    std::vector<std::size_t> width;
    for (const auto& row : cells)
        for (std::size_t c = 0; c < row.size(); ++c) {
            width.resize(std::max(width.size(), row.size()), 0);
            width[c] = std::max(width[c], row[c].size());
        }
    std::vector<std::string> lines;
    for (const auto& row : cells) {
        std::string line = " ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += ' ';
            line += row[c];
            if (c + 1 < row.size())
                line += std::string(width[c] - row[c].size(), ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> clade_networks_summary_lines(const BuildNetworkParams& p,
                                                      const CladeNetworksSummary& s) {
    std::vector<std::string> lines;
    if (!s.split && !s.networks.empty()) {
        lines = build_network_summary_lines(p, s.networks.front().build);
    } else {
        lines.push_back("Networks per clade: " + std::to_string(s.networks.size()));
        for (const CladeNetwork& n : s.networks)
            lines.push_back(network_line(n));
        lines.push_back("Men without a haplogroup call (in no clade): " +
                        std::to_string(s.uncalled_men));
        if (!p.clades.per_clade.empty())
            lines.push_back("Called men in no clade of the level: " +
                            std::to_string(s.above_level));
    }
    if (s.table.empty())
        return lines;
    std::size_t dated = 0;
    for (const CladeTableRow& r : s.clades)
        dated += r.rho ? 1 : 0;
    lines.push_back("Clades: " + std::to_string(s.clades.size()) + ", " + std::to_string(dated) +
                    " dated (rho and sigma in mutations, Forster et al. 1996; Saillard et al. "
                    "2000)");
    for (std::string& line : clade_table_lines(s.clades))
        lines.push_back(std::move(line));
    if (!s.years)
        lines.push_back(kNoYearsNote);
    return lines;
}

std::string clade_networks_summary_text(const BuildNetworkParams& p,
                                        const CladeNetworksSummary& s) {
    if (!s.split && s.table.empty() && !s.networks.empty())
        return build_network_summary_text(p, s.networks.front().build);
    std::ostringstream out;
    for (const std::string& line : clade_networks_summary_lines(p, s))
        out << line << "\n";
    out << "Written:\n";
    for (const std::string& f : s.files_written)
        out << "  " << f << "\n";
    return out.str();
}

}  // namespace brenn::mjn
