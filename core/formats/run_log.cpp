#include "formats/run_log.h"

#include "common/fields.h"
#include "common/line_reader.h"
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

std::optional<std::size_t> RunLog::find_short_name(std::string_view name) const {
    // Heterogeneous lookup would need a transparent hash; the names are short, so a
    // temporary key is cheap next to the file reading around it.
    if (auto it = short_name_index.find(std::string(name)); it != short_name_index.end())
        return it->second;
    const std::string_view trimmed = trim_blanks(name);
    if (trimmed.size() == name.size())
        return std::nullopt;
    if (auto it = short_name_index.find(std::string(trimmed)); it != short_name_index.end())
        return it->second;
    return std::nullopt;
}

std::size_t RunLog::clash_size(std::size_t i) const {
    if (clashing_short_names.empty() || i >= short_names.size())
        return 0;
    const auto it = clashing_short_names.find(short_names[i]);
    return it == clashing_short_names.end() ? 0 : it->second;
}

JobStatus read_run_log(const std::string& path, RunLog& log) {
    LineReader reader;
    if (!reader.open(path))
        return JobStatus::run_log_missing(path);

    std::vector<std::string>* lists[] = {&log.short_names, &log.names, &log.positions};
    std::vector<std::string_view> pieces;
    std::string_view line;
    while (reader.line_number() < 3 && reader.next(line)) {
        split_char(line, ';', true, pieces);
        auto& list = *lists[reader.line_number() - 1];
        list.assign(pieces.begin(), pieces.end());
    }
    if (reader.failed())
        return JobStatus::cannot_read(path, "the run log cannot be read");

    if (log.short_names.size() != log.names.size() || log.positions.size() != log.names.size()) {
        return JobStatus::malformed(
            path, "damaged run log: its three lines hold different numbers of entries (" +
                      std::to_string(log.short_names.size()) + ", " +
                      std::to_string(log.names.size()) + ", " +
                      std::to_string(log.positions.size()) + ")");
    }
    std::unordered_map<std::string, std::size_t> uses;
    for (std::size_t i = 0; i < log.names.size(); ++i) {
        log.short_name_index[log.short_names[i]] = i;
        ++uses[log.short_names[i]];
    }
    for (auto& [name, n] : uses)
        if (n > 1)
            log.clashing_short_names.emplace(name, n);
    return JobStatus::ok();
}

JobStatus write_run_log(const std::string& path, const std::vector<std::string>& short_names,
                        const std::vector<std::string>& names,
                        const std::vector<std::string>& positions) {
    TextWriter out;
    if (!out.open(path))
        return JobStatus::cannot_open(path, "cannot create the run log");
    for (const std::string& name : short_names) {
        out.write(name);
        out.write(';');
    }
    out.end_line();
    write_joined(out, names);
    out.end_line();
    write_joined(out, positions);
    if (!out.close())
        return JobStatus::cannot_write(path, "writing the run log failed");
    return JobStatus::ok();
}

}  // namespace brenn
