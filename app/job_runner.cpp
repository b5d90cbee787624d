#include "job_runner.h"

#include <QEventLoop>
#include <QThread>

namespace brenn {

void run_and_wait(QThread& job) {
    QEventLoop loop;
    // Connected before the start, so a job that ends at once still ends the loop: the queued
    // call waits in the event queue until the loop runs.
    QObject::connect(&job, &QThread::finished, &loop, &QEventLoop::quit);
    job.start(QThread::InheritPriority);
    loop.exec();
    // finished() is sent just before the thread ends; the thread may still be unwinding.
    job.wait();
}

}  // namespace brenn
