#pragma once

// The command as typed, for the methods record of the files a job made ("Command: brenn
// plink --isogg ..."): arguments that hold blanks or quotes are quoted as a POSIX shell reads
// them back, so that the line can be run again as it stands.

#include <string>
#include <vector>

namespace brenn::cli {

std::string invocation_of(const std::vector<std::string>& args);

}  // namespace brenn::cli
