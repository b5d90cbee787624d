#pragma once

// The sex file: the sex of each sample, for genotypes that carry no sex of their own (a VCF or
// BCF file). SEX is a PLINK sex code: 1 male, 2 female, 0 unknown. Two layouts are read:
// "ID SEX", and "FID IID SEX" as `plink --update-sex` reads it, where the sample is the one
// named FID_IID (the name PLINK gives such a sample in a VCF it writes, and splits again when
// it reads one), or IID when FID and IID are the same (PLINK's --double-id). The first line
// that is not skipped sets the layout for the whole file; when its sex field is the word SEX
// it is a header and is skipped too. Lines starting with "#" and blank lines are skipped; any
// other line must hold the layout's fields, and a sample may be named once, so a file of
// another layout is refused rather than read wrongly. The reader keeps one entry per line: a
// few bytes per sample.

#include <string>
#include <string_view>
#include <unordered_map>

#include "common/job_status.h"

namespace brenn {

// Sample ID -> sex code ("0", "1" or "2").
using SexCodes = std::unordered_map<std::string, std::string>;

// Reads sex-file text; faults name `path` and the 1-based line.
JobStatus parse_sex_file(std::string_view text, const std::string& path, SexCodes& codes);

// Reads the sex file at `path`.
JobStatus read_sex_file(const std::string& path, SexCodes& codes);

}  // namespace brenn
