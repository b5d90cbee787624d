#include "network/fdi_links.h"

namespace brenn {

namespace {

// The row of one mutation on a link, when its SNP is classified or unclassified; false when it
// gets none. Before the line's first row, the link rows collected so far are written.
bool write_mutation(std::string_view short_name, const RunLog& log, const SnpTables& tables,
                    LinkWorkbook& workbook, std::unordered_set<std::string>& linked,
                    NameMatches& counted, bool& link_rows_written) {
    const auto index = log.find_short_name(short_name);
    ++counted.named;
    counted.found += index ? 1 : 0;
    if (!index)
        return false;  // not a SNP of this run: it can neither be listed nor pruned
    linked.insert(log.short_names[*index]);
    const std::size_t slot = tables.slot_of_run_index[*index];
    const bool classified = tables.classified[slot] != 0;
    // A short name that several SNPs of an older run log share names none of them: the row
    // says so instead of giving the mutation the annotation of one.
    const std::size_t clash = log.clash_size(*index);
    if (clash == 0 && !classified && tables.unclassified[slot] == 0)
        return false;
    if (!link_rows_written) {
        link_rows_written = true;
        workbook.write_pending_link_rows();
    }
    if (clash > 0) {
        workbook.write_mutation_row({},
                                    "ambiguous: " + std::to_string(clash) +
                                        " SNPs of the run log have the short name '" +
                                        log.short_names[*index] + "'",
                                    {}, {});
    } else if (classified) {
        workbook.write_mutation_row(tables.positions[slot], log.names[*index],
                                    tables.classified_marker[slot],
                                    tables.classified_haplogroup[slot]);
    } else {
        workbook.write_mutation_row(tables.positions[slot], tables.unclassified_name[slot], {}, {});
    }
    return true;
}

}  // namespace

void write_link_rows(const std::vector<FdiLinkLine>& links, const RunLog& log,
                     const SnpTables& tables, LinkWorkbook& workbook,
                     std::unordered_set<std::string>& linked, NameMatches* matches) {
    NameMatches counted;
    for (const FdiLinkLine& link : links) {
        workbook.clear_pending_link_rows();
        bool written = false;
        std::size_t j = 0;
        while (j < link.pieces.size()) {
            const FdiPiece& piece = link.pieces[j];
            switch (piece.kind) {
                case FdiPiece::Kind::Link:
                    // A group cut short by the end of the line has no second taxon: no link row.
                    if (piece.has_second)
                        workbook.add_link_row(piece.first, piece.second);
                    j = piece.after;
                    break;
                case FdiPiece::Kind::Mutation:
                    j = write_mutation(piece.first, log, tables, workbook, linked, counted, written)
                            ? piece.after
                            : j + 1;
                    break;
                case FdiPiece::Kind::Other:
                    ++j;
                    break;
            }
        }
    }
    if (matches != nullptr)
        *matches = counted;
}

void prune_unlinked_snps(const RunLog& log, const std::unordered_set<std::string>& linked,
                         SnpTables& tables) {
    for (std::size_t i = 0; i < log.short_names.size() && i < log.size(); ++i) {
        if (linked.count(log.short_names[i]) != 0)
            continue;
        const std::size_t slot = tables.slot_of_run_index[i];
        tables.unclassified[slot] = 0;
        tables.classified[slot] = 0;
    }
}

}  // namespace brenn
