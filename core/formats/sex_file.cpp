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

}  // namespace

JobStatus parse_sex_file(std::string_view text, const std::string& path, SexCodes& codes) {
    codes.clear();
    std::unordered_map<std::string, std::size_t> line_of;
    ChunkLines lines(without_byte_order_mark(text));
    std::string_view line;
    while (lines.next(line)) {
        FieldCursor cursor(line);
        std::string_view fields[3];
        std::size_t n = 0;
        while (n < 3 && cursor.next(fields[n]))
            ++n;
        if (n == 0 || fields[0].front() == '#')
            continue;
        const std::size_t at = lines.line_number();
        if (n != 2)
            return JobStatus::malformed(path,
                                        "a sex-file line holds two fields, a sample ID and its sex "
                                        "code (0, 1 or 2)",
                                        at);
        if (!is_sex_code(fields[1]))
            return JobStatus::malformed(path,
                                        "sex code '" + std::string(fields[1]) +
                                            "' is not 0 (unknown), 1 (male) or 2 (female)",
                                        at);
        auto [seen, fresh] = line_of.emplace(std::string(fields[0]), at);
        if (!fresh)
            return JobStatus::malformed(path,
                                        "sample '" + seen->first +
                                            "' is named a second time (first "
                                            "on line " +
                                            std::to_string(seen->second) + ")",
                                        at);
        codes.emplace(seen->first, std::string(fields[1]));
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
