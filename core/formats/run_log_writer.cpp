#include "formats/run_log_writer.h"

#include "common/text_writer.h"

namespace brenn {

namespace {

void write_joined(TextWriter& out, const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.write(';');
        out.write(items[i]);
    }
}

}  // namespace

JobStatus write_run_log(const std::string& path, const std::vector<std::string>& short_names,
                        const std::vector<std::string>& names,
                        const std::vector<std::string>& positions) {
    TextWriter out;
    if (!out.open(path))
        return JobStatus::failure(path, "cannot create the run log");
    for (const std::string& name : short_names) {
        out.write(name);
        out.write(';');
    }
    out.end_line();
    write_joined(out, names);
    out.end_line();
    write_joined(out, positions);
    if (!out.close())
        return JobStatus::failure(path, "writing the run log failed");
    return JobStatus::ok();
}

}  // namespace brenn
