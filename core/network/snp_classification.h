#pragma once

#include "formats/isogg_table.h"
#include "network/snp_tables.h"

namespace brenn {

// Sorts the run-log SNPs by the ISOGG table. An unclassified position that the table lists
// becomes classified: its markers joined by "/" in table order with repeats kept, its
// haplogroups joined the same way with every repeat dropped. A recurrent mutation the table
// lists gets its markers and haplogroups, both with repeats kept, and stays recurrent.
void classify_snps(const IsoggTable& isogg, SnpTables& tables);

}  // namespace brenn
