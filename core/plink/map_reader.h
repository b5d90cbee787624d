#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// Reads the MAP file: the name (field 2) and position (field 4, as text) of every SNP, in
// file order. Blank lines are skipped. The file must hold exactly one line per SNP of the
// PED file and at least four fields on each; otherwise the status names the file and, where
// there is one, the line.
JobStatus read_map_file(const std::string& path, std::size_t snp_count,
                        std::vector<std::string>& names, std::vector<std::string>& positions);

}  // namespace brenn
