#pragma once

// A job run from the terminal: its steps shown on stderr while it runs (when stderr is a
// terminal), and Ctrl-C asking it to stop.

#include <functional>

#include "common/job_control.h"
#include "common/job_status.h"

namespace brenn::cli {

JobStatus run_on_terminal(const std::function<JobStatus(JobControl* control)>& job);

}  // namespace brenn::cli
