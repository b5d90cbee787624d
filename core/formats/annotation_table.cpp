#include "formats/annotation_table.h"

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/text_file.h"
#include "formats/range_key.h"

namespace brenn {

void AnnotationTable::add_exact(std::string key, std::vector<std::string> values) {
    index_.add_exact(std::move(key), static_cast<std::uint32_t>(rows_.size()));
    rows_.push_back(std::move(values));
}

void AnnotationTable::add_range(std::int64_t first, std::int64_t last,
                                std::vector<std::string> values) {
    if (first > last)
        return;
    index_.add_range(first, last, static_cast<std::uint32_t>(rows_.size()));
    rows_.push_back(std::move(values));
}

std::optional<std::vector<std::string>> AnnotationTable::values_at(
    std::string_view position) const {
    std::vector<std::uint32_t> found;
    index_.rows_at(position, found);
    if (found.empty())
        return std::nullopt;
    // The first row sets the number of values; each later row extends every one of them.
    std::vector<std::string> values = rows_[found.front()];
    for (std::size_t i = 1; i < found.size(); ++i) {
        const std::vector<std::string>& more = rows_[found[i]];
        for (std::size_t k = 0; k < values.size(); ++k) {
            values[k] += '/';
            if (k < more.size())
                values[k] += more[k];
        }
    }
    return values;
}

void read_annotation_text(std::string_view text, AnnotationTable& table) {
    ChunkLines lines(without_byte_order_mark(text));
    std::vector<std::string_view> fields;
    std::string_view line;
    bool header_seen = false;
    while (lines.next(line)) {
        if (is_blank(line))
            continue;
        split_char(line, ';', false, fields);
        std::vector<std::string> values(fields.begin() + 1, fields.end());
        if (!header_seen) {
            table.set_header(std::move(values));
            header_seen = true;
            continue;
        }
        const KeyField key = read_key_field(fields[0]);
        switch (key.kind) {
            case KeyField::Kind::Exact:
                table.add_exact(std::string(fields[0]), std::move(values));
                break;
            case KeyField::Kind::Range:
                table.add_range(key.first, key.last, std::move(values));
                break;
            case KeyField::Kind::Skipped:
                break;
        }
    }
    table.index_ranges();
}

JobStatus read_annotation_table(const std::string& path, AnnotationTable& table) {
    std::string text;
    JobStatus status = read_text_file(path, text,
                                      {.cannot_open = "cannot open the annotation file",
                                       .cannot_read = "cannot read the annotation file"});
    if (status.succeeded())
        read_annotation_text(text, table);
    return status;
}

}  // namespace brenn
