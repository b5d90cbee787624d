#include "job_report.h"

#include <iostream>

#include "command.h"
#include "common/output_names.h"

namespace brenn::cli {

int report_failure(const JobStatus& status) {
    std::cerr << "brenn: " << status.message() << "\n";
    return status.was_cancelled() ? kExitInterrupted : kExitFailure;
}

void print_files(const std::vector<std::string>& files) {
    std::cout << "Files written:\n";
    for (const auto& f : files)
        std::cout << "  " << full_path_of(f) << "\n";
}

void print_warnings(const JobWarnings& warnings) {
    for (const JobWarning& w : warnings)
        std::cerr << "warning: " << warning_text(w, Shell::CommandLine) << "\n";
}

}  // namespace brenn::cli
