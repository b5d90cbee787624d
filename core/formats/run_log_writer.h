#pragma once

#include <string>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// The run log maps the short names of the RDF columns back to SNP names and positions for
// the NETWORK job. Three lines, one entry per haplotype SNP in column order: the short names
// (as the RDF header has them), each followed by ";"; the full names joined by ";"; the
// positions joined by ";", with no line end after the last. Creates or truncates the file.
JobStatus write_run_log(const std::string& path, const std::vector<std::string>& short_names,
                        const std::vector<std::string>& names,
                        const std::vector<std::string>& positions);

}  // namespace brenn
