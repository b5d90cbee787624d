#include "build_network_thread.h"

#include <QCoreApplication>
#include <utility>

namespace brenn {

BuildNetworkThread::BuildNetworkThread(mjn::BuildNetworkParams params)
    : QThread(nullptr), params_(std::move(params)), control_([this](const JobProgress& p) {
          emit progress_changed(static_cast<int>(100.0 * p.fraction()),
                                QCoreApplication::translate("MainWindow", "step %1 of %2: %3")
                                    .arg(p.step_number)
                                    .arg(p.step_count)
                                    .arg(QString::fromStdString(p.step)));
      }) {}

// A job is only destroyed after it has finished (the window waits for it).
BuildNetworkThread::~BuildNetworkThread() = default;

void BuildNetworkThread::run() {
    status_ = mjn::run_build_network(params_, &summary_, &control_);
}

}  // namespace brenn
