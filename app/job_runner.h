#pragma once

class QThread;

namespace brenn {

// Starts `job` at the priority of the calling thread and waits until it has ended, handling
// the window's events in a local event loop meanwhile: the window stays responsive and the
// waiting thread sleeps instead of polling. A handler entered during the wait (another panel's
// Submit, say) runs to its end, its own wait included, before this wait can return.
// If the application quits during the wait, the rest of the job is waited for without the
// event loop.
void run_and_wait(QThread& job);

}  // namespace brenn
