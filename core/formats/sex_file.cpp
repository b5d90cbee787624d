#include "formats/sex_file.h"

#include "common/field_cursor.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/text_file.h"

namespace brenn {

namespace {

bool is_sex_code(std::string_view text) {
    return text == "0" || text == "1" || text == "2";
}

// "SEX" in any case: the sex column's heading.
bool is_header_field(std::string_view text) {
    return text.size() == 3 && (text[0] | 0x20) == 's' && (text[1] | 0x20) == 'e' &&
           (text[2] | 0x20) == 'x';
}

// The sample a line names: ID, or FID_IID (IID alone when the two are the same).
std::string sample_of(const std::string_view* fields, std::size_t n) {
    if (n == 2 || fields[0] == fields[1])
        return std::string(fields[n - 2]);
    return std::string(fields[0]) + "_" + std::string(fields[1]);
}

}  // namespace

JobStatus parse_sex_file(std::string_view text, const std::string& path, SexCodes& codes) {
    codes.clear();
    std::unordered_map<std::string, std::size_t> line_of;
    std::size_t layout = 0;  // fields a line holds: 2 or 3, set by the first line read
    std::size_t layout_line = 0;
    ChunkLines lines(without_byte_order_mark(text));
    std::string_view line;
    while (lines.next(line)) {
        FieldCursor cursor(line);
        std::string_view fields[4];
        std::size_t n = 0;
        while (n < 4 && cursor.next(fields[n]))
            ++n;
        if (n == 0 || fields[0].front() == '#')
            continue;
        const std::size_t at = lines.line_number();
        if (n < 2 || n > 3)
            return JobStatus::malformed(path,
                                        "a sex-file line holds a sample ID and its sex code "
                                        "(0, 1 or 2), or FID IID SEX as plink --update-sex reads "
                                        "them",
                                        at);
        if (layout == 0) {
            layout = n;
            layout_line = at;
            if (is_header_field(fields[n - 1]))
                continue;
        }
        if (n != layout)
            return JobStatus::malformed(path,
                                        "this line holds " + std::to_string(n) + " fields, line " +
                                            std::to_string(layout_line) + " held " +
                                            std::to_string(layout) +
                                            " (one layout for the whole file)",
                                        at);
        const std::string_view sex = fields[n - 1];
        if (!is_sex_code(sex))
            return JobStatus::malformed(
                path,
                "sex code '" + std::string(sex) + "' is not 0 (unknown), 1 (male) or 2 (female)",
                at);
        auto [seen, fresh] = line_of.emplace(sample_of(fields, n), at);
        if (!fresh)
            return JobStatus::malformed(path,
                                        "sample '" + seen->first +
                                            "' is named a second time (first "
                                            "on line " +
                                            std::to_string(seen->second) + ")",
                                        at);
        codes.emplace(seen->first, std::string(sex));
    }
    return JobStatus::ok();
}

JobStatus read_sex_file(const std::string& path, SexCodes& codes) {
    std::string text;
    JobStatus status = read_text_file(
        path, text,
        {.cannot_open = "cannot open the sex file", .cannot_read = "reading the sex file failed"});
    return status.succeeded() ? parse_sex_file(text, path, codes) : status;
}

}  // namespace brenn
