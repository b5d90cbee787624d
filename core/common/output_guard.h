#pragma once

#include <string>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// A job must never write over one of its own inputs: the output would destroy the input
// before or while it is read (a filter run whose input RDF is the new RDF of an earlier run
// in the same folder, an RDF output named like the PED file). Paths are compared as files
// (device and inode), so another spelling of a path or a link to it counts as the same file;
// an output that does not exist yet cannot be an input. Empty paths are passed over. Returns
// a failure naming the output and the input it would overwrite.
JobStatus check_outputs_spare_inputs(const std::vector<std::string>& inputs,
                                     const std::vector<std::string>& outputs);

}  // namespace brenn
