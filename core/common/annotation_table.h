#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/job_status.h"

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
    bool has_entries() const { return !exact_.empty() || !ranges_.empty(); }

    void set_header(std::vector<std::string> header) { header_ = std::move(header); }
    void add_exact(std::string key, std::vector<std::string> values);
    void add_range(std::int64_t first, std::int64_t last, std::vector<std::string> values);

private:
    struct Range {
        std::int64_t first;
        std::int64_t last;
        std::size_t row;
    };
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
    std::unordered_map<std::string, std::vector<std::size_t>> exact_;
    std::vector<Range> ranges_;
};

JobStatus read_annotation_table(const std::string& path, AnnotationTable& table);

// The reports and the workbook carry the annotation columns exactly when the option is on,
// the table holds an entry and its header names more than one column.
inline bool use_annotated_layout(bool annotation_enabled, const AnnotationTable& table) {
    return annotation_enabled && table.has_entries() && table.header().size() > 1;
}

}  // namespace brenn
