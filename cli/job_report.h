#pragma once

// What every command prints about a job it ran: a failure on stderr with its exit status,
// the files written on stdout, the warnings on stderr.

#include <string>
#include <vector>

#include "common/job_status.h"
#include "common/job_warning.h"

namespace brenn::cli {

// "brenn: MESSAGE" on stderr; the exit status: kExitInterrupted for a cancelled job,
// kExitFailure otherwise.
int report_failure(const JobStatus& status);

// "Files written:" and each file's full path.
void print_files(const std::vector<std::string>& files);

// "warning: ..." per warning, worded for the command line.
void print_warnings(const JobWarnings& warnings);

}  // namespace brenn::cli
