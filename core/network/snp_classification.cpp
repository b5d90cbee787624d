/*
 * Looks up in the ISOGG table the position of each slot that is still unclassified or carries a
 * recurrent record, and stores the joined names in the slot's columns. Recurrent marks have to be
 * set before this runs: marking clears the unclassified flag but not the classified one, so a
 * later mark would leave the slot in both groups.
 */
#include "network/snp_classification.h"

namespace brenn {

namespace {

// Clears both strings first, then fills them in step, so entry k of each list comes from the same
// row.
void join_rows(const std::vector<const IsoggRow*>& rows, std::string& markers,
               std::string& haplogroups) {
    markers.clear();
    haplogroups.clear();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0) {
            markers += '/';
            haplogroups += '/';
        }
        markers += rows[k]->marker;
        haplogroups += rows[k]->haplogroup;
    }
}

}  // namespace

void classify_snps(const IsoggTable& isogg, SnpTables& tables) {
    for (std::size_t slot = 0; slot < tables.slot_count(); ++slot) {
        const bool unclassified = tables.unclassified[slot] != 0;
        auto& recurrent = tables.recurrent[slot];
        if (!unclassified && !recurrent)
            continue;
        const auto rows = isogg.rows_at(tables.positions[slot]);
        if (rows.empty())
            continue;
        if (unclassified) {
            std::string haplogroups;
            join_rows(rows, tables.classified_marker[slot], haplogroups);
            tables.classified_haplogroup[slot] = dedupe_slash_list(haplogroups);
            tables.classified_name[slot] = tables.unclassified_name[slot];
            tables.classified[slot] = 1;
            tables.unclassified[slot] = 0;
        }
        if (recurrent)
            join_rows(rows, recurrent->markers, recurrent->haplogroups);
    }
}

}  // namespace brenn
