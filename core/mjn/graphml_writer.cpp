// The network as GraphML: a node per taxon (name, frequency, median flag), an undirected
// edge per link (the number of mutations and their short names), readable by Cytoscape and
// Gephi. Text is escaped for XML.

#include <string>

#include "common/xml_text.h"
#include "mjn/network_files.h"

namespace brenn::mjn {

namespace {

std::string xml(const std::string& text) {
    std::string out;
    append_xml_escaped(out, text);
    return out;
}

}  // namespace

std::string graphml_text(const Network& net) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"\n"
        "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "    xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
        "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
        "  <key id=\"name\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
        "  <key id=\"frequency\" for=\"node\" attr.name=\"frequency\" attr.type=\"int\"/>\n"
        "  <key id=\"median\" for=\"node\" attr.name=\"median\" attr.type=\"boolean\"/>\n"
        "  <key id=\"mutation_count\" for=\"edge\" attr.name=\"mutation_count\" "
        "attr.type=\"int\"/>\n"
        "  <key id=\"mutations\" for=\"edge\" attr.name=\"mutations\" attr.type=\"string\"/>\n"
        "  <graph id=\"" +
        xml(net.name) + "\" edgedefault=\"undirected\">\n";
    for (std::size_t i = 0; i < net.taxa.size(); ++i) {
        const Taxon& t = net.taxa[i];
        out += "    <node id=\"n" + std::to_string(i) + "\">";
        out += "<data key=\"name\">" + xml(t.name) + "</data>";
        out += "<data key=\"frequency\">" + std::to_string(t.frequency) + "</data>";
        out += std::string("<data key=\"median\">") + (t.median ? "true" : "false") + "</data>";
        out += "</node>\n";
    }
    for (std::size_t i = 0; i < net.links.size(); ++i) {
        const Link& l = net.links[i];
        std::string names;
        for (std::size_t k = 0; k < l.characters.size(); ++k) {
            if (k > 0)
                names += ',';
            names += net.characters[l.characters[k]].name;
        }
        out += "    <edge id=\"e" + std::to_string(i) + "\" source=\"n" + std::to_string(l.taxon1) +
               "\" target=\"n" + std::to_string(l.taxon2) + "\">";
        out += "<data key=\"mutation_count\">" + std::to_string(l.characters.size()) + "</data>";
        out += "<data key=\"mutations\">" + xml(names) + "</data></edge>\n";
    }
    out += "  </graph>\n</graphml>\n";
    return out;
}

}  // namespace brenn::mjn
