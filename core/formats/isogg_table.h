#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/job_status.h"
#include "formats/position_index.h"

namespace brenn {

// One data line of the ISOGG table: marker name and haplogroup, as pieces of the table's
// text (a table of 90,000 lines is read on every run; one text instead of two strings per
// line keeps that quick).
struct IsoggRow {
    std::string_view marker;
    std::string_view haplogroup;
};

// What the table says about one position: every marker naming it joined by "/" (repeats
// kept), and the haplogroups of those lines joined by "/", each once, in order of first
// appearance.
struct IsoggEntry {
    std::string markers;
    std::string haplogroups;
};

// How the table's lines split: data lines are the non-blank ones; unsplit ones gave fewer
// than three fields at ";" and were skipped. A table that is mostly unsplit is in another
// layout, which the PLINK job warns about.
struct IsoggLines {
    std::size_t data = 0;
    std::size_t unsplit = 0;
};

// The ISOGG table keyed by base-pair position text. A key field holding the range separator
// (a colon, a hyphen or two dots, blanks allowed around it) names every position between its
// two bounds. Ranges are kept as ranges, so a range of fifty million positions costs one
// entry; a lookup gives exactly what writing out every position of every range as its own
// plain decimal key would give, in the order of the file's lines.
class IsoggTable {
  public:
    // Rows that name `position`, in file order. A position matches a range only when it is
    // written in plain decimal form (no sign, no leading zero, no blank).
    std::vector<const IsoggRow*> rows_at(std::string_view position) const;

    // Markers and haplogroups at `position`; nothing when no row names it.
    std::optional<IsoggEntry> entry_at(std::string_view position) const;

    // Marker names of those rows joined by "/", repeats kept; empty when there are none.
    std::string markers_at(std::string_view position) const;
    // Haplogroups of those rows joined by "/", each once, in order of first appearance.
    std::string haplogroups_at(std::string_view position) const;
    bool contains(std::string_view position) const;

    // The table's rows, those a reader's LookedUpPositions left out included.
    std::size_t row_count() const { return rows_.size() + rows_left_out_; }
    const IsoggLines& lines() const { return lines_; }

    // Filled by read_isogg_table, which hands over the file's text first; the rows are pieces
    // of the text returned. A reversed range names nothing and is not stored.
    std::string_view keep_text(std::string text);
    void reserve(std::size_t rows) {
        rows_.reserve(rows);
        index_.reserve(rows);
    }
    void add_exact(std::string key, IsoggRow row);
    void add_range(std::int64_t first, std::int64_t last, IsoggRow row);
    // A row the reader left out: no position looked up names it.
    void leave_out_row() { ++rows_left_out_; }
    // Makes range lookups fast once the table is complete (the reader calls it).
    void index_ranges() { index_.index_ranges(); }
    // One more data line, split (three fields or more) or not.
    void count_line(bool split) {
        ++lines_.data;
        lines_.unsplit += split ? 0 : 1;
    }

  private:
    std::shared_ptr<const std::string> text_;  // shared by copies of the table
    std::vector<IsoggRow> rows_;
    PositionIndex index_;
    IsoggLines lines_;
    std::size_t rows_left_out_ = 0;
};

// The positions a job will look up in the table. Given to the reader, it leaves out every row
// that names none of them: lookups of these positions give what the whole table gives, and a
// job that looks up a few thousand SNPs does not index 90,000 markers.
class LookedUpPositions {
  public:
    // Keeps views of `positions`, which must outlive it.
    explicit LookedUpPositions(const std::vector<std::string>& positions);
    // Whether a row with exact key `key` or with the range [first, last] names one of them.
    bool names_exact(std::string_view key) const { return texts_.count(key) != 0; }
    bool names_range(std::int64_t first, std::int64_t last) const;

  private:
    std::unordered_set<std::string_view> texts_;
    std::vector<std::int64_t> values_;  // of the plain decimal ones, ascending
};

// Reads the table's text: every line is data, split at "\s*;\s*" with empty pieces dropped; field 1
// marker, field 2 position or range, field 3 haplogroup. A file whose first non-blank line is
// a line of the curated haplogroup table (see formats/haplogroup_table.h) is read in that
// layout instead: split at TABs, marker, haplogroup, position. Blank lines and lines with fewer
// than three fields are skipped, and so is a range field that does not give two bounds.
// With `only`, the rows naming none of its positions are left out.
void read_isogg_text(std::string text, IsoggTable& table, const LookedUpPositions* only = nullptr);

// The same for the file at `path`, read whole (a table of 90,000 markers is a few megabytes);
// a file that cannot be opened or read gives a failure naming it.
JobStatus read_isogg_table(const std::string& path, IsoggTable& table);

// The text of the file at `path`, for read_isogg_text; failures as read_isogg_table's.
JobStatus read_isogg_file(const std::string& path, std::string& text);

// "a/b/a/c" -> "a/b/c": pieces split at "/" (empty ones dropped), later repeats removed.
std::string dedupe_slash_list(std::string_view joined);

}  // namespace brenn
