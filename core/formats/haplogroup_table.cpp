#include "formats/haplogroup_table.h"

#include <algorithm>

#include "common/fields.h"
#include "common/text_file.h"

namespace brenn {

namespace {

constexpr std::size_t kFields = 5;

// Calls visit(line, number) for every line of `text`, without its line end (LF, one CR
// before it dropped), after a UTF-8 byte-order mark. Numbers count every line from 1.
template <class Visit>
void for_each_line(std::string_view text, Visit visit) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!visit(line, ++number))
            return;
    }
}

bool is_blank_line(std::string_view line) {
    for (char c : line)
        if (!is_space(c))
            return false;
    return true;
}

bool all_digits(std::string_view text) {
    if (text.empty() || text.size() > 19)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Splits at TABs into at most `n` views; returns the number of fields (n + 1 when there
// are more than n).
std::size_t split_tabs(std::string_view line, std::string_view* out, std::size_t n) {
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        if (count == n)
            return n + 1;
        out[count++] = line.substr(0, tab);
        if (tab == std::string_view::npos)
            return count;
        line.remove_prefix(tab + 1);
    }
}

bool parse_fields(const std::string_view (&fields)[kFields], HaplogroupTableLine& out) {
    std::string_view f[kFields];
    for (std::size_t i = 0; i < kFields; ++i) {
        f[i] = trim_blanks(fields[i]);
        if (f[i].empty())
            return false;
    }
    if (f[2] == "NA") {
        out.has_position = false;
        out.position = 0;
    } else if (all_digits(f[2])) {
        out.has_position = true;
        out.position = 0;
        for (char c : f[2])
            out.position = out.position * 10 + static_cast<std::uint64_t>(c - '0');
    } else {
        return false;
    }
    out.marker = f[0];
    out.haplogroup = f[1];
    out.ancestral = f[3];
    out.derived = f[4];
    return true;
}

}  // namespace

bool parse_haplogroup_table_line(std::string_view line, HaplogroupTableLine& out) {
    std::string_view fields[kFields];
    // Fields after the fifth are ignored.
    if (split_tabs(line, fields, kFields) < kFields)
        return false;
    return parse_fields(fields, out);
}

HaplogroupTable parse_haplogroup_table(std::string_view text) {
    HaplogroupTable table;
    table.lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    HaplogroupTableLine line;
    for_each_line(text, [&](std::string_view raw, std::size_t number) {
        if (is_blank_line(raw))
            return true;
        if (parse_haplogroup_table_line(raw, line)) {
            table.lines.push_back(std::move(line));
            line = {};
        } else {
            if (table.malformed_lines++ == 0)
                table.first_malformed_line = number;
        }
        return true;
    });
    return table;
}

JobStatus read_haplogroup_table(const std::string& path, HaplogroupTable& table) {
    std::string text;
    if (JobStatus s = read_text_file(path, text,
                                     {.cannot_open = "cannot open the haplogroup table",
                                      .cannot_read = "cannot read the haplogroup table"});
        !s.succeeded())
        return s;
    table = parse_haplogroup_table(text);
    if (table.lines.empty())
        return JobStatus::malformed(
            path,
            "no line of the haplogroup table reads as marker, haplogroup, position, "
            "ancestral and derived allele (TAB-separated)",
            table.first_malformed_line);
    return JobStatus::ok();
}

bool looks_like_haplogroup_table(std::string_view text) {
    bool looks = false;
    for_each_line(text, [&](std::string_view line, std::size_t) {
        if (is_blank_line(line))
            return true;
        std::string_view fields[kFields];
        HaplogroupTableLine parsed;
        looks = split_tabs(line, fields, kFields) == kFields && parse_fields(fields, parsed);
        return false;
    });
    return looks;
}

}  // namespace brenn
