#include "formats/colour_table.h"

#include <cctype>
#include <vector>

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/text_file.h"

namespace brenn {

namespace {

bool is_hex_colour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (char c : text.substr(1))
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

JobStatus parse_colour_table(std::string_view text, const std::string& file, ColourTable& table) {
    table.clear();
    ChunkLines lines(without_byte_order_mark(text));
    std::vector<std::string_view> fields;
    std::string_view line;
    while (lines.next(line)) {
        split_whitespace(line, fields);
        if (fields.empty() || fields[0].front() == '#')
            continue;
        const std::size_t number = lines.line_number();
        if (fields.size() != 2)
            return JobStatus::malformed(
                file, "expected two fields, GROUP #RRGGBB, found " + std::to_string(fields.size()),
                number);
        if (!is_hex_colour(fields[1]))
            return JobStatus::malformed(
                file, "'" + std::string(fields[1]) + "' is not a colour of the form #RRGGBB",
                number);
        const std::string colour = upper(fields[1]);
        auto [it, fresh] = table.try_emplace(std::string(fields[0]), colour);
        if (!fresh && it->second != colour)
            return JobStatus::malformed(
                file,
                "group '" + it->first + "' has two colours (" + it->second + " and " + colour + ")",
                number);
    }
    return JobStatus::ok();
}

JobStatus read_colour_table(const std::string& path, ColourTable& table) {
    table.clear();
    std::string text;
    JobStatus status = read_text_file(path, text,
                                      {.cannot_open = "the colour table cannot be opened",
                                       .cannot_read = "the colour table cannot be read"});
    if (!status.succeeded())
        return status;
    return parse_colour_table(text, path, table);
}

std::string colour_table_text(const ColourTable& table) {
    std::string out;
    for (const auto& [group, colour] : table)
        out += group + ' ' + colour + '\n';
    return out;
}

}  // namespace brenn
