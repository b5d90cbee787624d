#include "formats/haplogroup_calls_file.h"

#include <cstdio>

#include "common/fields.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/text_file.h"
#include "common/text_writer.h"

namespace brenn {

namespace {

std::string_view or_dash(const std::string& list) {
    if (list.empty())
        return "-";
    return list;
}

std::string score_text(const std::optional<double>& score) {
    if (!score)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", *score);
    return buf;
}

}  // namespace

std::string haplogroup_calls_path(const std::string& output_base) {
    return output_base + "_haplogroups.txt";
}

JobStatus write_haplogroup_calls(const std::string& path,
                                 const std::vector<HaplogroupCallRow>& rows) {
    TextWriter out;
    if (!out.open(path))
        return JobStatus::cannot_open(path, "cannot create the haplogroup calls file");
    out.write_line("sample\thaplogroup\tshort_name\tmarkers\tderived\tancestral\tscore\tconflicts");
    for (const HaplogroupCallRow& row : rows) {
        out.write(row.sample);
        out.write('\t');
        out.write(row.haplogroup);
        out.write('\t');
        out.write(or_dash(row.short_name));
        out.write('\t');
        out.write(or_dash(row.markers));
        out.write('\t');
        out.write(std::to_string(row.derived));
        out.write('\t');
        out.write(std::to_string(row.ancestral));
        out.write('\t');
        out.write(score_text(row.score));
        out.write('\t');
        out.write(or_dash(row.conflicts));
        out.end_line();
    }
    if (!out.close())
        return JobStatus::cannot_write(path, "cannot write the haplogroup calls file");
    return JobStatus::ok();
}

JobStatus parse_haplogroup_calls_text(std::string_view text, const std::string& file,
                                      std::vector<CalledHaplogroup>& calls) {
    calls.clear();
    ChunkLines lines(without_byte_order_mark(text));
    std::vector<std::string_view> fields;
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t number = lines.line_number();
        if (number == 1 || is_blank(line))
            continue;
        split_char(line, '\t', false, fields);
        if (fields.size() < 2 || trim_blanks(fields[0]).empty())
            return JobStatus::malformed(
                file, "expected a sample ID and a haplogroup separated by a TAB", number);
        calls.push_back({std::string(trim_blanks(fields[0])), std::string(trim_blanks(fields[1])),
                         number,
                         fields.size() > 2 ? std::string(trim_blanks(fields[2])) : std::string()});
    }
    return JobStatus::ok();
}

JobStatus read_haplogroup_calls_file(const std::string& path,
                                     std::vector<CalledHaplogroup>& calls) {
    calls.clear();
    std::string text;
    JobStatus status = read_text_file(path, text);
    return status.succeeded() ? parse_haplogroup_calls_text(text, path, calls) : status;
}

}  // namespace brenn
