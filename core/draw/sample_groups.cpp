#include "draw/sample_groups.h"

#include <vector>

#include "common/fields.h"
#include "common/line_reader.h"
#include "common/text_file.h"
#include "formats/groups_file.h"
#include "haplogroups/haplogroup_tree.h"

namespace brenn::draw {

namespace {

// Splits text into lines the way the line reader does: LF ends a line, a CR before it is
// dropped, a leading UTF-8 byte-order mark is skipped. Calls `each(line, number)` until it
// returns a failure.
template <typename Each>
JobStatus for_each_line(std::string_view text, Each each) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        JobStatus status = each(line, ++number);
        if (!status.succeeded())
            return status;
    }
    return JobStatus::ok();
}

JobStatus assign_group(SampleGroups& groups, std::string_view sample, std::string group,
                       const std::string& file_name, std::size_t line) {
    auto [it, inserted] = groups.group_of.try_emplace(std::string(sample), group);
    if (!inserted && it->second != group)
        return JobStatus::failure(file_name,
                                  "sample " + std::string(sample) + " is in two groups (" +
                                      it->second + " and " + group + ")",
                                  line);
    return JobStatus::ok();
}

// Calls `each(sample, haplogroup, line)` for every man of a calls file.
template <typename Each>
JobStatus for_each_call(std::string_view text, const std::string& file_name, Each each) {
    std::vector<std::string_view> fields;
    return for_each_line(text, [&](std::string_view line, std::size_t number) {
        if (number == 1 || is_blank(line))
            return JobStatus::ok();
        split_char(line, '\t', false, fields);
        if (fields.size() < 2 || trim_blanks(fields[0]).empty())
            return JobStatus::failure(
                file_name, "expected a sample ID and a haplogroup separated by a TAB", number);
        return each(trim_blanks(fields[0]), trim_blanks(fields[1]), number);
    });
}

}  // namespace

SampleGroups population_groups(std::map<std::string, std::string> group_of) {
    return {std::move(group_of), "Groups", "no group"};
}

JobStatus parse_sample_groups(std::string_view text, const std::string& file_name,
                              SampleGroups& groups) {
    std::map<std::string, std::string> group_of;
    JobStatus status = mjn::parse_groups(text, file_name, group_of);
    groups = population_groups(std::move(group_of));
    return status;
}

JobStatus parse_haplogroup_calls(std::string_view text, const std::string& file_name,
                                 SampleGroups& groups) {
    groups.heading = "Haplogroups";
    groups.ungrouped_label = "unassigned";
    return for_each_call(text, file_name,
                         [&](std::string_view sample, std::string_view call, std::size_t line) {
                             const std::string major(HaplogroupTree::major_of(call));
                             if (major.empty())
                                 return JobStatus::ok();  // "unassigned": the grey slice
                             return assign_group(groups, sample, major, file_name, line);
                         });
}

JobStatus parse_called_haplogroups(std::string_view text, const std::string& file_name,
                                   std::map<std::string, std::string>& call_of) {
    return for_each_call(
        text, file_name, [&](std::string_view sample, std::string_view call, std::size_t line) {
            auto [it, inserted] = call_of.try_emplace(std::string(sample), call);
            if (!inserted && it->second != call)
                return JobStatus::failure(file_name,
                                          "sample " + std::string(sample) + " has two calls (" +
                                              it->second + " and " + std::string(call) + ")",
                                          line);
            return JobStatus::ok();
        });
}

JobStatus read_called_haplogroups(const std::string& path,
                                  std::map<std::string, std::string>& call_of) {
    std::string text;
    JobStatus status = read_text_file(path, text);
    return status.succeeded() ? parse_called_haplogroups(text, path, call_of) : status;
}

bool colours_by_haplogroup(const std::string& haplogroups_file, bool have_groups,
                           bool haplogroup_chosen) {
    return !haplogroups_file.empty() && (!have_groups || haplogroup_chosen);
}

JobStatus read_haplogroup_calls(const std::string& path, SampleGroups& groups) {
    std::string text;
    JobStatus status = read_text_file(path, text);
    return status.succeeded() ? parse_haplogroup_calls(text, path, groups) : status;
}

}  // namespace brenn::draw
