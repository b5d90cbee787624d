#include "draw/sample_groups.h"

#include <vector>

#include "formats/groups_file.h"
#include "formats/haplogroup_calls_file.h"
#include "haplogroups/haplogroup_tree.h"

namespace brenn::draw {

namespace {

JobStatus assign_group(SampleGroups& groups, std::string_view sample, std::string group,
                       const std::string& file_name, std::size_t line) {
    auto [it, inserted] = groups.group_of.try_emplace(std::string(sample), group);
    if (!inserted && it->second != group)
        return JobStatus::malformed(file_name,
                                    "sample " + std::string(sample) + " is in two groups (" +
                                        it->second + " and " + group + ")",
                                    line);
    return JobStatus::ok();
}

// Calls `each(sample, haplogroup, line)` for every call read, in file order, until it
// returns a failure; the reading's own failure comes after the calls before it.
template <typename Each>
JobStatus for_each_call(const std::vector<CalledHaplogroup>& calls, const JobStatus& read,
                        Each each) {
    for (const CalledHaplogroup& c : calls)
        if (JobStatus status = each(c.sample, c.haplogroup, c.line); !status.succeeded())
            return status;
    return read;
}

JobStatus group_by_major(const std::vector<CalledHaplogroup>& calls, const JobStatus& read,
                         const std::string& file_name, SampleGroups& groups) {
    groups.supergroup_of.clear();
    groups.heading = "Haplogroups";
    groups.ungrouped_label = "unassigned";
    return for_each_call(calls, read,
                         [&](std::string_view sample, std::string_view call, std::size_t line) {
                             const std::string major(HaplogroupTree::major_of(call));
                             if (major.empty())
                                 return JobStatus::ok();  // "unassigned": the grey slice
                             return assign_group(groups, sample, major, file_name, line);
                         });
}

JobStatus collect_calls(const std::vector<CalledHaplogroup>& calls, const JobStatus& read,
                        const std::string& file_name, std::map<std::string, std::string>& call_of) {
    return for_each_call(
        calls, read, [&](std::string_view sample, std::string_view call, std::size_t line) {
            auto [it, inserted] = call_of.try_emplace(std::string(sample), call);
            if (!inserted && it->second != call)
                return JobStatus::malformed(file_name,
                                            "sample " + std::string(sample) + " has two calls (" +
                                                it->second + " and " + std::string(call) + ")",
                                            line);
            return JobStatus::ok();
        });
}

}  // namespace

SampleGroups population_groups(mjn::GroupsTable table) {
    return {std::move(table.group_of), std::move(table.supergroup_of), "Groups", "no group", {}};
}

SampleGroups supergroups_of(const SampleGroups& groups) {
    SampleGroups out;
    out.heading = "Supergroups";
    out.ungrouped_label = groups.ungrouped_label;
    out.colour_of = groups.colour_of;
    for (const auto& [sample, group] : groups.group_of)
        if (auto it = groups.supergroup_of.find(group); it != groups.supergroup_of.end())
            out.group_of.emplace(sample, it->second);
    return out;
}

JobStatus parse_sample_groups(std::string_view text, const std::string& file_name,
                              SampleGroups& groups) {
    mjn::GroupsTable table;
    JobStatus status = mjn::parse_groups(text, file_name, table);
    groups = population_groups(std::move(table));
    return status;
}

JobStatus parse_haplogroup_calls(std::string_view text, const std::string& file_name,
                                 SampleGroups& groups) {
    std::vector<CalledHaplogroup> calls;
    const JobStatus read = parse_haplogroup_calls_text(text, file_name, calls);
    return group_by_major(calls, read, file_name, groups);
}

JobStatus read_haplogroup_calls(const std::string& path, SampleGroups& groups) {
    std::vector<CalledHaplogroup> calls;
    const JobStatus read = read_haplogroup_calls_file(path, calls);
    return group_by_major(calls, read, path, groups);
}

JobStatus parse_called_haplogroups(std::string_view text, const std::string& file_name,
                                   std::map<std::string, std::string>& call_of) {
    std::vector<CalledHaplogroup> calls;
    const JobStatus read = parse_haplogroup_calls_text(text, file_name, calls);
    return collect_calls(calls, read, file_name, call_of);
}

JobStatus read_called_haplogroups(const std::string& path,
                                  std::map<std::string, std::string>& call_of) {
    std::vector<CalledHaplogroup> calls;
    const JobStatus read = read_haplogroup_calls_file(path, calls);
    return collect_calls(calls, read, path, call_of);
}

bool colours_by_haplogroup(const std::string& haplogroups_file, bool have_groups,
                           bool haplogroup_chosen) {
    return !haplogroups_file.empty() && (!have_groups || haplogroup_chosen);
}

}  // namespace brenn::draw
