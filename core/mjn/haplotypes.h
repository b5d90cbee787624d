#pragma once

// Identical sequences become one haplotype: the network has one taxon per distinct sequence,
// its frequency the sum of its samples' frequency fields. Haplotypes come in the order of
// their first sample in the file. Cost: one hash entry per distinct sequence.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/rdf_reader.h"
#include "mjn/missing_data.h"

namespace brenn::mjn {

struct Haplotype {
    std::string sequence;  // over the used characters
    std::size_t frequency = 0;
    std::vector<std::size_t> records;  // indexes into RdfData::records, in file order
};

std::vector<Haplotype> collapse_haplotypes(const RdfData& rdf, const CleanData& clean);
std::vector<Haplotype> collapse_haplotypes(const RdfData& rdf, const CleanHaplotypes& clean);

}  // namespace brenn::mjn
