#include "build_network_thread.h"

#include <utility>

#include "job_progress_strip.h"

namespace brenn {

BuildNetworkThread::BuildNetworkThread(mjn::BuildNetworkParams params)
    : QThread(nullptr), params_(std::move(params)), control_([this](const JobProgress& p) {
          emit progress_changed(strip_percent(p), strip_step_text(p));
      }) {}

// A job is only destroyed after it has finished (the window waits for it).
BuildNetworkThread::~BuildNetworkThread() = default;

void BuildNetworkThread::run() {
    status_ = mjn::run_clade_networks(params_, &summary_, &control_);
}

}  // namespace brenn
