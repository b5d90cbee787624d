#include "build_network_thread.h"

#include <utility>

namespace brenn {

BuildNetworkThread::BuildNetworkThread(mjn::BuildNetworkParams params)
    : QThread(nullptr), params_(std::move(params)) {}

// A job is only destroyed after it has finished (the window waits for it).
BuildNetworkThread::~BuildNetworkThread() = default;

void BuildNetworkThread::run() {
    status_ = mjn::run_build_network(params_, &summary_);
}

}  // namespace brenn
