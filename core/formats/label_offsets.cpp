#include "formats/label_offsets.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/text_file.h"

namespace brenn {

namespace {

constexpr std::string_view kHeader = "link\tkind\tdx\tdy";

template <typename Number>
bool read_number(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && p == end;
}

}  // namespace

JobStatus parse_label_offsets(std::string_view text, const std::string& file,
                              LabelOffsets& offsets) {
    offsets.clear();
    ChunkLines lines(without_byte_order_mark(text));
    std::string_view line;
    std::vector<std::string_view> fields;
    while (lines.next(line)) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (lines.line_number() == 1 && line == kHeader)
            continue;
        if (trim_blanks(line).empty())
            continue;
        split_char(line, '\t', false, fields);
        std::size_t link = 0;
        double dx = 0, dy = 0;
        const bool kind_ok = fields.size() == 4 && (fields[1] == "label" || fields[1] == "count");
        if (!kind_ok || !read_number(fields[0], link) || !read_number(fields[2], dx) ||
            !read_number(fields[3], dy))
            return JobStatus::malformed(file, "expected LINK, label or count, DX and DY",
                                        lines.line_number());
        offsets[{link, fields[1] == "label" ? 0 : 1}] = {dx, dy};
    }
    return JobStatus::ok();
}

std::string label_offsets_text(const LabelOffsets& offsets) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, offset] : offsets) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%zu\t%s\t%.2f\t%.2f\n", key.first,
                      key.second == 0 ? "label" : "count", offset.dx, offset.dy);
        out += buffer;
    }
    return out;
}

}  // namespace brenn
