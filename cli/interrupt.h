#pragma once

// Ctrl-C during a job: the first asks the job to stop at its next step or chunk, leaving what
// a failure there would leave, instead of killing the process mid-line; a second Ctrl-C kills
// it. The handler reaches the job through one process-wide pointer, as a signal handler must.

#include <csignal>

#include "common/job_control.h"

namespace brenn::cli {

// Ctrl-C asks `control`'s job to stop for as long as this lives.
class InterruptStopsJob {
  public:
    explicit InterruptStopsJob(JobControl& control);
    ~InterruptStopsJob();
    InterruptStopsJob(const InterruptStopsJob&) = delete;
    InterruptStopsJob& operator=(const InterruptStopsJob&) = delete;

  private:
    struct sigaction previous_ {};
};

}  // namespace brenn::cli
