#include "common/methods_record.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/output_names.h"
#include "common/text_writer.h"
#include "common/version.h"

namespace brenn {

std::string setting_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string setting_path(const std::string& path) {
    return path.empty() ? "none" : full_path_of(path);
}

std::string utc_timestamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

JobStatus write_methods_record(const std::string& path, const MethodsRecord& record) {
    TextWriter out;
    if (!out.open(path))
        return JobStatus::cannot_open(path, "the methods record cannot be opened for writing");
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();

    out.write_line("Brenn " + record.job + " run");
    out.write_line("Program: Brenn " + std::string(program_version()));
    out.write_line(record.origin.shell == Shell::CommandLine
                       ? "Command: " + record.origin.invocation
                       : "Run from: " + record.origin.invocation);
    out.write_line("Working folder: " + folder);
    out.write_line("Started: " + utc_timestamp(record.started));
    out.write_line("Finished: " + utc_timestamp(record.finished));
    out.end_line();
    out.write_line("Settings:");
    for (const auto& [name, value] : record.settings)
        out.write_line("  " + name + ": " + value);
    out.end_line();
    if (!record.methods.empty()) {
        out.write_line("Methods:");
        for (const std::string& line : record.methods)
            out.write_line("  " + line);
        out.end_line();
    }
    out.write_line("Summary:");
    for (const std::string& line : record.summary)
        out.write_line("  " + line);
    out.end_line();
    out.write_line("Files written:");
    for (const std::string& file : record.files)
        out.write_line("  " + full_path_of(file));
    out.end_line();
    out.write_line("Warnings:");
    if (record.warnings.empty())
        out.write_line("  none");
    for (const JobWarning& warning : record.warnings)
        out.write_line("  " + warning_text(warning, record.origin.shell));
    if (!out.close())
        return JobStatus::cannot_write(path, "the methods record cannot be written");
    return JobStatus::ok();
}

}  // namespace brenn
