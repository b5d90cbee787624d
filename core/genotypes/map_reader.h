#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/job_status.h"
#include "genotypes/genotype_source.h"

namespace brenn {

// Reads MAP text: the chromosome (field 1), name (field 2) and position (field 4, as text) of
// every SNP, in file order. Blank lines are skipped. The text must hold exactly one line per SNP of
// the PED file and at least four fields on each; otherwise the status names `file` and, where there
// is one, the line.
JobStatus read_map_text(std::string_view text, const std::string& file, std::size_t snp_count,
                        SnpList& snps);

// The same for the MAP file at `path`.
JobStatus read_map_file(const std::string& path, std::size_t snp_count, SnpList& snps);

}  // namespace brenn
