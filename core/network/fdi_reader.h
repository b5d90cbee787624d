#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "common/job_status.h"
#include "formats/run_log.h"
#include "network/link_workbook.h"
#include "network/snp_tables.h"

namespace brenn {

// "LINK_TAXON" followed by at least one digit, at the start of `text`.
bool starts_with_link_taxon(std::string_view text);
// "MUTATION", one or more digits, "_NAME", and nothing else.
bool is_mutation_piece(std::string_view piece);

// Walks the links of the FDI diagram file in file order. Each link line is split at ";"
// (empty pieces dropped); a LINK_TAXON piece opens a group of four pieces (the first taxon, a
// piece not read, the second taxon), a MUTATION<n>_NAME piece is followed by the short name of
// a mutation on the link. Every mutation whose SNP is classified or unclassified gets a row in
// the workbook, and the first of them on a line writes the link rows collected on that line so
// far. The short names of all mutations on links, as the run log holds them, go into `linked`.
// `matches`, when given, counts the mutation names on links and those the run log holds.
JobStatus read_fdi_file(const std::string& path, const RunLog& log, const SnpTables& tables,
                        LinkWorkbook& workbook, std::unordered_set<std::string>& linked,
                        NameMatches* matches = nullptr);

// Removes from the unclassified and classified SNPs every run-log SNP whose short name lies on
// no link, so that the report lists only SNPs the network shows.
void prune_unlinked_snps(const RunLog& log, const std::unordered_set<std::string>& linked,
                         SnpTables& tables);

}  // namespace brenn
