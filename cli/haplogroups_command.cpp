#include "haplogroups_command.h"

#include <iostream>

namespace brenn::cli {

void print_haplogroup_summary(const HaplogroupSummary& s) {
    for (const std::string& w : s.warnings)
        std::cerr << "warning: " << w << "\n";
    for (const std::string& line : haplogroup_summary_lines(s))
        std::cout << line << "\n";
}

int run_haplogroups(const PlinkParams& params) {
    HaplogroupSummary summary;
    // The command line puts the calls file where `brenn plink` has its RDF file.
    const JobStatus status = run_haplogroup_job(params, params.rdf_output_path, &summary);
    if (!status.succeeded()) {
        std::cerr << "brenn: " << status.message() << "\n";
        return 1;
    }
    print_haplogroup_summary(summary);
    std::cout << "Written:\n  " << summary.calls_path << "\n";
    return 0;
}

}  // namespace brenn::cli
