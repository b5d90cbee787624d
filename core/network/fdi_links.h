#pragma once

// The NETWORK job's use of the FDI file's link lines (formats/fdi_file.h): the link workbook
// lists every link that carries a SNP of the run, and the report keeps only the SNPs that lie
// on a link.

#include <string>
#include <unordered_set>
#include <vector>

#include "formats/fdi_file.h"
#include "formats/run_log.h"
#include "network/link_workbook.h"
#include "network/snp_tables.h"

namespace brenn {

// Walks the link lines in file order, each from its first piece: a link group adds a link row
// and the reading goes on after the group; a mutation whose SNP is classified or unclassified
// gets a row in the workbook, and so does one whose short name several SNPs of the run log
// share (a row that calls it ambiguous), and the reading goes on after its name, and the first of
// them on a line writes the link rows collected on that line so far; any other piece, and a
// mutation that gets no row, moves the reading on by one piece. The short names of all mutations on
// links, as the run log holds them, go into `linked`. `matches`, when given, counts the
// mutation names read on links and those the run log holds.
void write_link_rows(const std::vector<FdiLinkLine>& links, const RunLog& log,
                     const SnpTables& tables, LinkWorkbook& workbook,
                     std::unordered_set<std::string>& linked, NameMatches* matches = nullptr);

// Removes from the unclassified and classified SNPs every run-log SNP whose short name lies on
// no link, so that the report lists only SNPs the network shows.
void prune_unlinked_snps(const RunLog& log, const std::unordered_set<std::string>& linked,
                         SnpTables& tables);

}  // namespace brenn
