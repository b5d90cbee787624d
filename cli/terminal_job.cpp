#include "terminal_job.h"

#include "interrupt.h"
#include "terminal_progress.h"

namespace brenn::cli {

JobStatus run_on_terminal(const std::function<JobStatus(JobControl* control)>& job) {
    TerminalProgress progress;
    JobControl control(progress.callback());
    JobStatus status;
    {
        InterruptStopsJob interrupt(control);
        status = job(&control);
    }
    progress.clear();
    return status;
}

}  // namespace brenn::cli
