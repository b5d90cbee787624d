#include "haplogroups/haplogroup_calls_file.h"

#include <cstdio>
#include <map>

#include "common/text_writer.h"

namespace brenn {

namespace {

std::string_view or_dash(const std::string& list) {
    if (list.empty())
        return "-";
    return list;
}

std::string share_text(double share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", share);
    return buf;
}

}  // namespace

std::string haplogroup_calls_path(const std::string& output_base) {
    return output_base + "_haplogroups.txt";
}

JobStatus write_haplogroup_calls(const std::string& path, const std::vector<SampleCall>& calls) {
    TextWriter out;
    if (!out.open(path))
        return JobStatus::failure(path, "cannot create the haplogroup calls file");
    out.write_line("sample\thaplogroup\tshort_name\tmarkers\tderived\tancestral\tscore\tconflicts");
    for (const SampleCall& c : calls) {
        const bool assigned = c.call.node != HaplogroupTree::kNotAClade;
        out.write(c.sample);
        out.write('\t');
        out.write(c.call.haplogroup);
        out.write('\t');
        out.write(or_dash(c.call.short_name));
        out.write('\t');
        out.write(or_dash(c.call.markers));
        out.write('\t');
        out.write(std::to_string(c.call.derived));
        out.write('\t');
        out.write(std::to_string(c.call.ancestral));
        out.write('\t');
        out.write(assigned ? share_text(c.call.share) : std::string("-"));
        out.write('\t');
        out.write(or_dash(c.call.conflicts));
        out.end_line();
    }
    if (!out.close())
        return JobStatus::failure(path, "cannot write the haplogroup calls file");
    return JobStatus::ok();
}

std::vector<std::pair<std::string, std::size_t>> men_per_major_haplogroup(
    const std::vector<SampleCall>& calls) {
    std::map<std::string, std::size_t> counts;
    std::size_t unassigned = 0;
    for (const SampleCall& c : calls) {
        if (c.call.node == HaplogroupTree::kNotAClade)
            ++unassigned;
        else
            ++counts[std::string(HaplogroupTree::major_of(c.call.haplogroup))];
    }
    std::vector<std::pair<std::string, std::size_t>> out(counts.begin(), counts.end());
    if (unassigned > 0)
        out.emplace_back("unassigned", unassigned);
    return out;
}

}  // namespace brenn
