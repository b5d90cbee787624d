/*
 * Reads the STA file line by line and marks its recurrent mutations in the SNP tables. Lines are
 * skipped up to the counts header; after it each line is split, its first piece looked up in the
 * run log and its second read as the count. The tables must come from the same run log, since the
 * run index found there selects the slot.
 */
#include "network/sta_reader.h"

#include <cstring>

#include "common/fields.h"
#include "common/line_reader.h"

namespace brenn {

void split_sta_data_line(std::string_view line, std::vector<std::string_view>& pieces) {
    pieces.clear();
    const std::size_t n = line.size();
    std::size_t piece_start = 0;
    std::size_t search = 0;  // no separator may begin before this
    std::size_t colon = search;
    while (colon < n) {
        const void* hit = std::memchr(line.data() + colon, ':', n - colon);
        if (hit == nullptr)
            break;
        colon = static_cast<std::size_t>(static_cast<const char*>(hit) - line.data());
        // The walk back over blanks stops at `search`, so blanks used up by one separator cannot
        // open the next: "a : : b" gives "a" and ": b".
        std::size_t before = colon;
        while (before > search && is_space(line[before - 1]))
            --before;
        const bool spaced = before < colon && colon + 1 < n && is_space(line[colon + 1]);
        // A colon without blanks on both sides belongs to the text: "x:y : 2" gives "x:y" and "2".
        if (!spaced) {
            ++colon;
            continue;
        }
        std::size_t after = colon + 1;
        while (after < n && is_space(line[after]))
            ++after;
        if (before > piece_start)
            pieces.push_back(line.substr(piece_start, before - piece_start));
        piece_start = search = colon = after;
    }
    if (n > piece_start)
        pieces.push_back(line.substr(piece_start));
}

JobStatus read_sta_file(const std::string& path, const RunLog& log, SnpTables& tables,
                        std::unordered_set<std::string>& recurrent_short_names,
                        NameMatches* matches) {
    NameMatches counted;
    LineReader reader;
    if (!reader.open(path))
        return JobStatus::failure(path, "the STA file cannot be opened");

    bool in_counts = false;
    std::vector<std::string_view> pieces;
    std::string_view line;
    while (reader.next(line)) {
        if (!in_counts) {
            // The header must match the whole line, and it is not itself treated as data.
            in_counts = line == kStaCountsHeader;
            continue;
        }
        split_sta_data_line(line, pieces);
        if (pieces.size() < 2)
            continue;
        const auto index = log.find_short_name(pieces[0]);
        ++counted.named;
        counted.found += index ? 1 : 0;
        if (!index || parse_integer_or_zero(pieces[1]) <= 1)
            continue;

        const std::size_t slot = tables.slot_of_run_index[*index];
        tables.unclassified[slot] = 0;
        // The pieces are views into the current line, so the record takes copies of them.
        tables.recurrent[slot] = RecurrentMutation{log.names[*index],
                                                   std::string(pieces[0]),
                                                   tables.positions[slot],
                                                   std::string(pieces[1]),
                                                   {},
                                                   {}};
        recurrent_short_names.insert(log.short_names[*index]);
    }
    // The loop also ends on a read error, so this check tells it from the end of the file. Marks
    // made by then stay in the tables, while `matches` is left untouched.
    if (reader.failed())
        return JobStatus::failure(path, "the STA file cannot be read");
    if (matches != nullptr)
        *matches = counted;
    return JobStatus::ok();
}

}  // namespace brenn
