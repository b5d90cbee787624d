#include "network/fdi_reader.h"

#include <vector>

#include "common/fields.h"
#include "common/line_reader.h"

namespace brenn {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool starts_with_link_taxon(std::string_view text) {
    constexpr std::string_view head = "LINK_TAXON";
    return text.size() > head.size() && text.substr(0, head.size()) == head &&
           is_digit(text[head.size()]);
}

bool is_mutation_piece(std::string_view piece) {
    constexpr std::string_view head = "MUTATION";
    constexpr std::string_view tail = "_NAME";
    if (piece.size() < head.size() + 1 + tail.size())
        return false;
    if (piece.substr(0, head.size()) != head)
        return false;
    if (piece.substr(piece.size() - tail.size()) != tail)
        return false;
    for (std::size_t k = head.size(); k < piece.size() - tail.size(); ++k)
        if (!is_digit(piece[k]))
            return false;
    return true;
}

JobStatus read_fdi_file(const std::string& path, const RunLog& log, const SnpTables& tables,
                        LinkWorkbook& workbook, std::unordered_set<std::string>& linked,
                        NameMatches* matches) {
    NameMatches counted;
    LineReader reader;
    if (!reader.open(path))
        return JobStatus::failure(path, "the FDI file cannot be opened");

    std::vector<std::string_view> pieces;
    std::string_view line;
    while (reader.next(line)) {
        workbook.clear_pending_link_rows();
        bool written = false;
        if (!starts_with_link_taxon(line))
            continue;
        split_char(line, ';', true, pieces);
        std::size_t j = 0;
        while (j < pieces.size()) {
            if (starts_with_link_taxon(pieces[j])) {
                // A group cut short by the end of the line has no second taxon: no link row.
                if (j + 3 < pieces.size())
                    workbook.add_link_row(pieces[j + 1], pieces[j + 3]);
                j += 4;
                continue;
            }
            if (!is_mutation_piece(pieces[j]) || j + 1 >= pieces.size()) {
                ++j;
                continue;
            }
            const std::string_view short_name = pieces[j + 1];
            const auto index = log.find_short_name(short_name);
            ++counted.named;
            counted.found += index ? 1 : 0;
            if (!index) {
                // Not a SNP of this run: it can neither be listed nor pruned.
                ++j;
                continue;
            }
            linked.insert(log.short_names[*index]);
            const std::size_t slot = tables.slot_of_run_index[*index];
            const bool classified = tables.classified[slot] != 0;
            if (!classified && tables.unclassified[slot] == 0) {
                ++j;
                continue;
            }
            if (!written) {
                written = true;
                workbook.write_pending_link_rows();
            }
            if (classified) {
                workbook.write_mutation_row(tables.positions[slot], log.names[*index],
                                            tables.classified_marker[slot],
                                            tables.classified_haplogroup[slot]);
            } else {
                workbook.write_mutation_row(tables.positions[slot], tables.unclassified_name[slot],
                                            {}, {});
            }
            j += 2;
        }
    }
    if (reader.failed())
        return JobStatus::failure(path, "the FDI file cannot be read");
    if (matches != nullptr)
        *matches = counted;
    return JobStatus::ok();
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
