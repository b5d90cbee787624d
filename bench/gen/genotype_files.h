#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "haplogroup_files.h"
#include "y_model.h"

namespace brenn::gen {

// What went into a PED file, for the generator's summary line.
struct PedTally {
    std::uint64_t men = 0;      // sex code 1
    std::uint64_t women = 0;    // sex code 2
    std::uint64_t unknown = 0;  // sex code 0 or -9
    std::uint64_t bytes = 0;
    std::vector<ManLineage> men_lineages;  // every man, sex code or not, in PED order
};

// One line per sample: "POP HG000001 0 0 SEX -9" and then " A A" per SNP. Samples are drawn
// independently (each from a random stream of its own) in a random haplotype; men carry their
// tree node's haplotype plus missing, half-missing and faulty-probe calls, women only the
// calls of X-transposed probes and rare noise.
bool write_ped(const YModel& model, const std::string& path, PedTally& tally, std::string& error);

// "24<TAB>name<TAB>0<TAB>position" per SNP, as PLINK writes chromosome Y.
bool write_map(const YModel& model, const std::string& path, std::string& error);

}  // namespace brenn::gen
