#include "formats/isogg_table.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/text_file.h"
#include "formats/haplogroup_table.h"
#include "formats/range_key.h"

namespace brenn {

namespace {

// Splits at every match of "\s*;\s*", dropping empty pieces: blanks next to a semicolon go
// with it, blanks at the ends of the line stay with their piece.
void split_at_semicolons(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t piece_start = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != ';') {
            ++i;
            continue;
        }
        std::size_t begin = i;
        while (begin > piece_start && is_space(line[begin - 1]))
            --begin;
        std::size_t end = i + 1;
        while (end < line.size() && is_space(line[end]))
            ++end;
        if (begin > piece_start)
            out.push_back(line.substr(piece_start, begin - piece_start));
        piece_start = end;
        i = end;
    }
    if (piece_start < line.size())
        out.push_back(line.substr(piece_start));
}

}  // namespace

std::string_view IsoggTable::keep_text(std::string text) {
    text_ = std::make_shared<const std::string>(std::move(text));
    return *text_;
}

void IsoggTable::add_exact(std::string key, IsoggRow row) {
    index_.add_exact(std::move(key), static_cast<std::uint32_t>(rows_.size()));
    rows_.push_back(row);
}

void IsoggTable::add_range(std::int64_t first, std::int64_t last, IsoggRow row) {
    if (first > last)
        return;
    index_.add_range(first, last, static_cast<std::uint32_t>(rows_.size()));
    rows_.push_back(row);
}

std::vector<const IsoggRow*> IsoggTable::rows_at(std::string_view position) const {
    std::vector<std::uint32_t> found;
    index_.rows_at(position, found);
    std::vector<const IsoggRow*> rows;
    rows.reserve(found.size());
    for (std::uint32_t r : found)
        rows.push_back(&rows_[r]);
    return rows;
}

std::optional<IsoggEntry> IsoggTable::entry_at(std::string_view position) const {
    std::vector<std::uint32_t> found;
    index_.rows_at(position, found);
    if (found.empty())
        return std::nullopt;
    IsoggEntry entry;
    std::string haplogroups;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0) {
            entry.markers += '/';
            haplogroups += '/';
        }
        entry.markers += rows_[found[i]].marker;
        haplogroups += rows_[found[i]].haplogroup;
    }
    entry.haplogroups = dedupe_slash_list(haplogroups);
    return entry;
}

std::string IsoggTable::markers_at(std::string_view position) const {
    auto entry = entry_at(position);
    return entry ? std::move(entry->markers) : std::string();
}

std::string IsoggTable::haplogroups_at(std::string_view position) const {
    auto entry = entry_at(position);
    return entry ? std::move(entry->haplogroups) : std::string();
}

bool IsoggTable::contains(std::string_view position) const {
    std::vector<std::uint32_t> found;
    index_.rows_at(position, found);
    return !found.empty();
}

LookedUpPositions::LookedUpPositions(const std::vector<std::string>& positions) {
    texts_.reserve(positions.size());
    for (const std::string& p : positions) {
        texts_.insert(p);
        std::int64_t value = 0;
        if (plain_decimal_value(p, value))
            values_.push_back(value);
    }
    std::sort(values_.begin(), values_.end());
}

bool LookedUpPositions::names_range(std::int64_t first, std::int64_t last) const {
    const auto it = std::lower_bound(values_.begin(), values_.end(), first);
    return it != values_.end() && *it <= last;
}

void read_isogg_text(std::string text_read, IsoggTable& table, const LookedUpPositions* only) {
    const std::string_view text = table.keep_text(std::move(text_read));
    // A row per line at most.
    if (only == nullptr)
        table.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    ChunkLines lines(without_byte_order_mark(text));
    std::vector<std::string_view> fields;
    std::string_view line;
    // The curated haplogroup table (marker, haplogroup, position, ancestral, derived; TAB-
    // separated) serves as well: recognised by its first line, read by its own columns.
    bool first_line = true;
    bool curated = false;
    while (lines.next(line)) {
        if (is_blank(line))
            continue;
        if (first_line) {
            curated = looks_like_haplogroup_table(line);
            first_line = false;
        }
        if (curated) {
            split_char(line, '\t', false, fields);
            if (fields.size() < 3)
                continue;
            std::swap(fields[1], fields[2]);
        } else {
            split_at_semicolons(line, fields);
            table.count_line(fields.size() >= 3);
        }
        if (fields.size() < 3)
            continue;
        const KeyField key = read_key_field(fields[1]);
        const IsoggRow row{fields[0], fields[2]};
        switch (key.kind) {
            case KeyField::Kind::Exact:
                if (only == nullptr || only->names_exact(fields[1]))
                    table.add_exact(std::string(fields[1]), row);
                else
                    table.leave_out_row();
                break;
            case KeyField::Kind::Range:
                if (only == nullptr || only->names_range(key.first, key.last))
                    table.add_range(key.first, key.last, row);
                else if (key.first <= key.last)
                    table.leave_out_row();
                break;
            case KeyField::Kind::Skipped:
                break;
        }
    }
    table.index_ranges();
}

JobStatus read_isogg_file(const std::string& path, std::string& text) {
    return read_text_file(path, text,
                          {.cannot_open = "cannot open the ISOGG table",
                           .cannot_read = "cannot read the ISOGG table"});
}

JobStatus read_isogg_table(const std::string& path, IsoggTable& table) {
    std::string text;
    JobStatus st = read_isogg_file(path, text);
    if (st.succeeded())
        read_isogg_text(std::move(text), table);
    return st;
}

std::string dedupe_slash_list(std::string_view joined) {
    std::vector<std::string_view> pieces;
    split_char(joined, '/', true, pieces);
    std::string out;
    std::unordered_set<std::string_view> seen;
    for (std::string_view piece : pieces) {
        if (!seen.insert(piece).second)
            continue;
        if (!out.empty())
            out += '/';
        out += piece;
    }
    return out;
}

}  // namespace brenn
