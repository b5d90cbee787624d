// Which samples each taxon holds: one TAB-separated line per observed haplotype (taxon,
// frequency, the sample IDs joined by ","), in taxon order.

#include <string>

#include "mjn/network_files.h"

namespace brenn::mjn {

std::string haplotype_table_text(const Network& net) {
    std::string out = "taxon\tfrequency\tsamples\n";
    for (const Taxon& t : net.taxa) {
        if (t.median)
            continue;
        out += t.name + "\t" + std::to_string(t.frequency) + "\t";
        for (std::size_t i = 0; i < t.samples.size(); ++i) {
            if (i > 0)
                out += ',';
            out += t.samples[i];
        }
        out += '\n';
    }
    return out;
}

}  // namespace brenn::mjn
