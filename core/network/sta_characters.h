#pragma once

// The NETWORK job's use of the STA file's characters (formats/sta_file.h): a character the
// network needed more than one mutation for is a recurrent mutation, which filter mode lists
// in its report and leaves out of the new RDF file.

#include <string>
#include <unordered_set>
#include <vector>

#include "formats/run_log.h"
#include "formats/sta_file.h"
#include "network/snp_tables.h"

namespace brenn {

// A character whose count is greater than 1 is a recurrent mutation. Its position leaves the
// unclassified SNPs and gets a recurrent record (a later line for the same position replaces
// an earlier one); its short name, as the run log holds it, goes into
// `recurrent_short_names`. Short names the run log does not hold are passed over. `matches`,
// when given, counts the characters and those whose short name the run log holds, whatever
// their count.
void mark_recurrent_mutations(const std::vector<StaCharacter>& characters, const RunLog& log,
                              SnpTables& tables,
                              std::unordered_set<std::string>& recurrent_short_names,
                              NameMatches* matches = nullptr);

}  // namespace brenn
