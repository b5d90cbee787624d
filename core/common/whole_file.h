#pragma once

#include <string>

#include "common/job_status.h"

namespace brenn::draw {

// Reads a whole file into `text`; a failure names the file. The drawing's inputs (groups,
// haplogroup calls, pictures) are small, so reading them whole keeps their parsers on text.
JobStatus read_whole_file(const std::string& path, std::string& text);

}  // namespace brenn::draw
