// The diagram file in the key;value layout of the network program's own diagram files: the
// display keys, one TAXON_NAME line per taxon, one LINK_TAXON1 line per link with its
// mutations by short name, and the trailer. Taxon and mutation names are written unpadded.

#include <string>

#include "mjn/network_files.h"

namespace brenn::mjn {

namespace {

void add(std::string& out, const std::string& key, const std::string& value) {
    out += key;
    out += ';';
    out += value;
}

std::string taxon_line(const Taxon& t, const Point& p) {
    const std::string freq = std::to_string(t.frequency);
    std::string line;
    add(line, "TAXON_NAME", t.name);
    line += ";TAXON_NAME_HEIGHT;10;TAXON_NAME_COLOR;0;";
    add(line, "TAXON_FREQUENCY", freq + ";");
    add(line, "TAXON_ORIG_FREQUENCY", freq + ";");
    line +=
        "TAXON_GEOGRAPHY;;TAXON_PHENOTYPE;;TAXON_LINEAGE;;TAXON_GROUP1;Group1;;"
        "TAXON_GROUP2;Group2;;TAXON_GROUP3;Group3;;";
    add(line, "TAXON_X", std::to_string(p.x) + ";");
    add(line, "TAXON_Y", std::to_string(p.y) + ";");
    // Haplotypes yellow, median vectors red, as the network program colours them.
    add(line, "TAXON_COLOR_PIE1", std::string(t.median ? "255" : "65535") + ";");
    add(line, "TAXON_PIE_FREQUENCY1", freq + ";");
    line +=
        "TAXON_STYLE_PIE1;SOLID;TAXON_LINE_WIDTH;1;TAXON_LINE_COLOR;0;TAXON_LINE_STYLE;SOLID;"
        "TAXON_ACTIVE;TRUE";
    return line;
}

std::string link_line(const Network& net, const Link& l) {
    std::string line;
    add(line, "LINK_TAXON1", net.taxa[l.taxon1].name + ";");
    add(line, "LINK_TAXON2", net.taxa[l.taxon2].name + ";");
    line += "LINK_IN_TORSO;FALSE;LINK_TORSO_PART;0;";
    add(line, "NUMBER_OF_MUTATIONS", std::to_string(l.characters.size()));
    for (std::size_t i = 0; i < l.characters.size(); ++i) {
        const std::string m = "MUTATION" + std::to_string(i + 1);
        line += ";";
        add(line, m + "_NAME", net.characters[l.characters[i]].name + ";");
        add(line, m + "_NAME_HEIGHT", "10;");
        add(line, m + "_NAME_COLOR", "255");
    }
    line += ";LINK_LINE_WIDTH;1;LINK_LINE_STYLE;SOLID;LINK_LINE_COLOR;8421504;LINK_ACTIVE;TRUE";
    return line;
}

}  // namespace

std::string fdi_text(const Network& net, const std::vector<Point>& points,
                     const NetworkCounts& counts) {
    std::string out =
        "SHOW_NODENAMES;TRUE\nNODES_PROPORTIONAL;TRUE\nSHOW_ONLY_TORSO;FALSE\nSHOW_MEDIANS;TRUE\n"
        "SHOW_MEDIAN_NAMES;TRUE\nSHOW_CHARACTERS;TRUE\nMIN_CIRC_RADIUS;4\nMAX_CIRC_RADIUS;50\n"
        "MED_RADIUS;3\n\nSPECIAL_FILE_TYPE;FALSE\n";
    long max_x = 0, max_y = 0;
    for (const Point& p : points)
        max_x = std::max(max_x, p.x), max_y = std::max(max_y, p.y);
    const std::string centre = std::to_string(max_x / 2) + ";" + std::to_string(max_y / 2);
    out += "DIAGRAM_CENTER;" + centre + "\nIMAGE_CENTER;" + centre + "\n";
    out += "NUMBER_OF_TAXA;" + std::to_string(net.taxa.size()) + "\n";
    for (std::size_t i = 0; i < net.taxa.size(); ++i)
        out += taxon_line(net.taxa[i], points[i]) + "\n";
    out += "\nNUMBER_OF_LINKS;" + std::to_string(net.links.size()) + "\n";
    for (const Link& l : net.links)
        out += link_line(net, l) + "\n";
    std::size_t observed = 0;
    for (const Taxon& t : net.taxa)
        observed += !t.median;
    out += "\nNUMBER_OF_HELP_POINT_LINKS;0\n\nLONG_EDGES;0\n";
    out += "TOTAL_TAXA;" + std::to_string(counts.samples) + "\n";
    out += "TOTAL_HAPLOTYPES;" + std::to_string(observed) + "\n";
    out += "NUMBER_EQUIVALENT_TAXA;0\n";
    for (const char* scheme : {"Phenotype", "Geography", "Lineage", "Group1", "Group2", "Group3"})
        out += std::string("COLOR_SCHEME;SCHEME_ACTIVE;FALSE;SCHEME_TYPE;") + scheme + ";\n";
    return out;
}

}  // namespace brenn::mjn
