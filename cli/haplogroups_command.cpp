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
    HaplogroupJobParams job;
    job.ped_path = params.genotype_file_path;
    job.map_path = params.map_file_path;
    job.table_path = params.haplogroup_table_path;
    job.calls_path = params.rdf_output_path;
    job.infer_sex = params.infer_sex;
    job.female_threshold = params.female_threshold;
    HaplogroupSummary summary;
    const JobStatus status = run_haplogroup_job(job, &summary);
    if (!status.succeeded()) {
        std::cerr << "brenn: " << status.message() << "\n";
        return 1;
    }
    print_haplogroup_summary(summary);
    std::cout << "Written:\n  " << summary.calls_path << "\n";
    return 0;
}

}  // namespace brenn::cli
