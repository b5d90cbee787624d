#include "interrupt.h"

namespace brenn::cli {

namespace {

// The job of this process, for the interrupt handler.
JobControl* running_job = nullptr;

extern "C" void on_interrupt(int) {
    if (running_job != nullptr)
        running_job->request_cancel();
}

}  // namespace

InterruptStopsJob::InterruptStopsJob(JobControl& control) {
    running_job = &control;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
}

InterruptStopsJob::~InterruptStopsJob() {
    sigaction(SIGINT, &previous_, nullptr);
    running_job = nullptr;
}

}  // namespace brenn::cli
