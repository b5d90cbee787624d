#pragma once

// The methods record written beside a job's outputs after a run that succeeded: what a
// methods section needs to say how the files were made (the command or the window's
// settings, the settings the job ran with, the program version, when it started and ended,
// the summary, the files and the warnings). It is a plain text for people; nothing reads it
// back, and the run log keeps its own fixed role. Cost: one small file per run.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "common/job_status.h"
#include "common/job_warning.h"

namespace brenn {

// How the run was asked for, filled by the shell: the command line as typed, or the window.
struct RunOrigin {
    Shell shell = Shell::CommandLine;
    std::string invocation;  // "brenn plink --isogg …" or "Brenn window, PLINK panel"
};

struct MethodsRecord {
    std::string job;  // "PLINK" or "NETWORK"
    RunOrigin origin;
    std::vector<std::pair<std::string, std::string>> settings;  // name, value as run
    std::vector<std::string> methods;  // how the figures were computed; empty: no such section
    std::chrono::system_clock::time_point started;
    std::chrono::system_clock::time_point finished;
    std::vector<std::string> summary;  // the summary lines the shell shows
    std::vector<std::string> files;    // files written, as the job got their paths
    JobWarnings warnings;
};

// How a setting's value reads in every record: a number as printf's %g writes it, and a path
// as full_path_of gives it, or "none" when the setting names no file.
std::string setting_number(double value);
std::string setting_path(const std::string& path);

// "2026-12-16T06:40:01Z": UTC, to the second.
std::string utc_timestamp(std::chrono::system_clock::time_point when);

// Writes the record to `path` (created or truncated); a failure names the file.
JobStatus write_methods_record(const std::string& path, const MethodsRecord& record);

}  // namespace brenn
