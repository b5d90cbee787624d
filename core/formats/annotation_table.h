#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"
#include "formats/position_index.h"

namespace brenn {

// The optional SNP annotation file keyed by position text. The first line names the columns
// (its first field, the position column, is dropped); every later line stores its values
// under its key or, for a range key, under every position of the range. Repeated keys join
// value by value with "/", keeping the length of the first list stored; a later row with
// fewer values adds empty text for the missing ones. Ranges are kept as ranges, as in
// IsoggTable, with the same lookup results as writing every position out.
class AnnotationTable {
  public:
    const std::vector<std::string>& header() const { return header_; }
    std::optional<std::vector<std::string>> values_at(std::string_view position) const;
    bool has_entries() const { return !index_.empty(); }

    void set_header(std::vector<std::string> header) { header_ = std::move(header); }
    // A reversed range names nothing and is not stored.
    void add_exact(std::string key, std::vector<std::string> values);
    void add_range(std::int64_t first, std::int64_t last, std::vector<std::string> values);
    // Makes range lookups fast once the table is complete (the reader calls it).
    void index_ranges() { index_.index_ranges(); }

  private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
    PositionIndex index_;
};

// Reads the file's text: lines split at every ";" keeping empty pieces, no trimming. The
// first non-blank line is the header; blank lines are skipped; a range key that does not give
// two bounds is skipped.
void read_annotation_text(std::string_view text, AnnotationTable& table);

// The same for the file at `path`, read whole; a file that cannot be opened or read gives a
// failure naming it.
JobStatus read_annotation_table(const std::string& path, AnnotationTable& table);

// The reports and the workbook carry the annotation columns exactly when the option is on,
// the table holds an entry and its header names more than one column.
inline bool use_annotated_layout(bool annotation_enabled, const AnnotationTable& table) {
    return annotation_enabled && table.has_entries() && table.header().size() > 1;
}

}  // namespace brenn
