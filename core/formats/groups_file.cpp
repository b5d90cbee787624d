#include "formats/groups_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/fields.h"
#include "common/text_file.h"

namespace brenn::mjn {

namespace {

bool is_header(const std::vector<std::string_view>& fields) {
    if (fields[0].front() == '#')
        return true;
    std::string first(fields[0]);
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return first == "sample";
}

JobStatus check_width(std::size_t found, std::size_t expected, bool header,
                      std::size_t expected_line, const std::string& file, std::size_t number) {
    const bool lawful = found == 2 || found == 3 || (header && found > 3);
    if (!lawful)
        return JobStatus::malformed(file,
                                    "expected two or three fields, SAMPLE_ID GROUP [SUPERGROUP], "
                                    "found " +
                                        std::to_string(found),
                                    number);
    if (expected == 0 || found == expected)
        return JobStatus::ok();
    return JobStatus::malformed(file,
                                "expected " + std::to_string(expected) + " fields as on line " +
                                    std::to_string(expected_line) + ", found " +
                                    std::to_string(found),
                                number);
}

JobStatus add_entry(GroupsTable& table, const std::vector<std::string_view>& fields,
                    const std::string& file, std::size_t number) {
    auto [it, fresh] = table.group_of.try_emplace(std::string(fields[0]), std::string(fields[1]));
    if (!fresh && it->second != fields[1])
        return JobStatus::malformed(file,
                                    "sample '" + it->first + "' is in group '" + it->second +
                                        "' and in group '" + std::string(fields[1]) + "'",
                                    number);
    if (fields.size() < 3)
        return JobStatus::ok();
    auto [group, first] =
        table.supergroup_of.try_emplace(std::string(fields[1]), std::string(fields[2]));
    if (!first && group->second != fields[2])
        return JobStatus::malformed(file,
                                    "group '" + group->first + "' is in supergroup '" +
                                        group->second + "' and in supergroup '" +
                                        std::string(fields[2]) + "'",
                                    number);
    return JobStatus::ok();
}

}  // namespace

JobStatus parse_groups(std::string_view text, const std::string& file, GroupsTable& table) {
    table = GroupsTable{};
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> fields;
    std::size_t number = 0;
    std::size_t start = 0;
    bool first_line = true;
    bool header = false;
    std::size_t width = 0;  // fields of the first data line
    std::size_t width_line = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        split_whitespace(line, fields);
        if (fields.empty())
            continue;
        if (first_line) {
            first_line = false;
            header = is_header(fields);
            if (header)
                continue;
        }
        if (JobStatus st = check_width(fields.size(), width, header, width_line, file, number);
            !st.succeeded())
            return st;
        if (width == 0) {
            width = fields.size();
            width_line = number;
        }
        if (fields.size() > 3)
            fields.resize(3);
        if (JobStatus st = add_entry(table, fields, file, number); !st.succeeded())
            return st;
    }
    return JobStatus::ok();
}

JobStatus read_groups(const std::string& path, GroupsTable& table) {
    std::string text;
    JobStatus status = read_text_file(path, text, {.is_folder = "is a folder, not a groups file"});
    return status.succeeded() ? parse_groups(text, path, table) : status;
}

}  // namespace brenn::mjn
