#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/job_status.h"
#include "formats/run_log.h"
#include "network/snp_tables.h"

namespace brenn {

// The line after which the STA file lists the mutation count of every character.
inline constexpr std::string_view kStaCountsHeader = "Maximum number of mutations at character";

// Splits an STA data line at every blank-colon-blank separator (white space, ":", white
// space), dropping empty pieces.
void split_sta_data_line(std::string_view line, std::vector<std::string_view>& pieces);

// Reads the STA file: a character whose count is greater than 1 is a recurrent mutation. Its
// position leaves the unclassified SNPs and gets a recurrent record (a later line for the same
// position replaces an earlier one); its short name, as the run log holds it, goes into
// `recurrent_short_names`. Lines before the header line, data lines without a separator and
// short names the run log does not hold are passed over. `matches`, when given, counts the
// data lines and those whose short name the run log holds, whatever their count.
JobStatus read_sta_file(const std::string& path, const RunLog& log, SnpTables& tables,
                        std::unordered_set<std::string>& recurrent_short_names,
                        NameMatches* matches = nullptr);

}  // namespace brenn
