#include "formats/groups_file.h"

#include <vector>

#include "common/fields.h"
#include "common/text_file.h"

namespace brenn::mjn {

JobStatus parse_groups(std::string_view text, const std::string& file,
                       std::map<std::string, std::string>& group_of) {
    group_of.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> fields;
    std::size_t number = 0;
    std::size_t start = 0;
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
        if (fields.size() != 2)
            return JobStatus::malformed(
                file,
                "expected two fields, SAMPLE_ID GROUP, found " + std::to_string(fields.size()),
                number);
        auto [it, fresh] = group_of.try_emplace(std::string(fields[0]), std::string(fields[1]));
        if (!fresh && it->second != fields[1])
            return JobStatus::malformed(file,
                                        "sample '" + it->first + "' is in group '" + it->second +
                                            "' and in group '" + std::string(fields[1]) + "'",
                                        number);
    }
    return JobStatus::ok();
}

JobStatus read_groups(const std::string& path, std::map<std::string, std::string>& group_of) {
    std::string text;
    JobStatus status = read_text_file(path, text, {.is_folder = "is a folder, not a groups file"});
    return status.succeeded() ? parse_groups(text, path, group_of) : status;
}

}  // namespace brenn::mjn
