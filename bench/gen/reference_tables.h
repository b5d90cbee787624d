#pragma once

#include <string>

#include "y_model.h"

namespace brenn::gen {

// An ISOGG-style table "marker;position;haplogroup" for the data set: most SNPs are known
// markers named after the clade they define; recurrent ones are listed twice (".1", ".2"),
// some positions carry synonyms, a few entries are position ranges ("a..b", "a-b", "a:b"),
// and there are entries at positions the array does not hold. Sorted by marker, as the index
// is.
bool write_isogg_table(const YModel& model, const std::string& path, std::string& error);

// A SNP annotation file "Position;Gene;Consequence": rows for part of the SNPs, a few keys given
// twice and a few gene-region ranges.
bool write_annotation(const YModel& model, const std::string& path, std::string& error);

}  // namespace brenn::gen
