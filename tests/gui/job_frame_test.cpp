// Waiting for a job: the job runs on its own thread while the window keeps handling events,
// waits nest the way handlers nest, and the window keeps a running job's submit button
// disabled and shows the job's status only after the job has finished.
#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <thread>

#include "job_runner.h"
#include "window_fixture.h"

namespace {

// A job that cannot end before the waiting thread has handled an event that releases it.
class GatedJob : public QThread {
  public:
    void release() { gate_.release(); }
    QThread* ran_on = nullptr;
    bool released = false;

  protected:
    void run() override {
        ran_on = QThread::currentThread();
        // Generous: the release comes from the first timer the waiting thread handles.
        released = gate_.tryAcquire(1, 60000);
    }

  private:
    QSemaphore gate_;
};

}  // namespace

class JobFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void job_runs_on_a_worker_while_events_flow();
    void nested_waits_end_inner_first();
    void window_keeps_the_button_disabled_until_the_job_ends();
    // Last: quitting leaves this thread unable to run event loops again.
    void quitting_during_a_wait_still_waits_for_the_job();
};

void JobFrameTest::job_runs_on_a_worker_while_events_flow() {
    GatedJob job;
    QTimer::singleShot(10, [&] { job.release(); });
    brenn::run_and_wait(job);
    QVERIFY(job.isFinished());
    QVERIFY(job.released);  // only an event handled during the wait could release it
    QVERIFY(job.ran_on != QThread::currentThread());
}

// A wait entered during another wait returns first; the outer wait returns after it, even
// when the outer job finished long before.
void JobFrameTest::nested_waits_end_inner_first() {
    GatedJob outer, inner;
    QStringList log;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            outer.release();
            outer.wait();
            log << "outer job finished";
            inner.release();
        });
        brenn::run_and_wait(inner);
        log << "inner wait returned";
    });
    brenn::run_and_wait(outer);
    log << "outer wait returned";
    QCOMPARE(log,
             (QStringList{"outer job finished", "inner wait returned", "outer wait returned"}));
    QVERIFY(outer.released && inner.released);
}

// The real PLINK job on a PED file that does not exist: it stops with a status naming the
// file. While it runs (the check below is handled inside the wait, queued before the job
// could finish) the PLINK button is disabled, also after the ISOGG path changes, and the
// NETWORK panel can run its own job; the status is shown once the job has ended.
void JobFrameTest::window_keeps_the_button_disabled_until_the_job_ends() {
    WindowFixture f;
    const QString isogg = f.write("isogg.txt", "M9;1000;K\n");
    f.write("data.map", "Y rs100 0 1000\n");
    f.choose_isogg(isogg);
    f.dialogs().file_answers << f.path("data.ped") << f.path("net.fdi");
    f.click("pushButton_browse_PED_file");  // the MAP file beside it is found
    f.click("pushButton_browse_FDI_file");
    QCOMPARE(f.edit("lineEdit_MAP_file_path")->text(), f.path("data.map"));

    bool checked_inside = false;
    QTimer::singleShot(0, [&] {
        checked_inside = true;
        QVERIFY(!f.button("plink_pushButton_submit")->isEnabled());
        QVERIFY(f.button("network_pushButton_submit")->isEnabled());
        QVERIFY(f.dialogs().warnings().isEmpty());

        f.choose_isogg(f.write("isogg2.txt", "M9;1000;K\n"));
        QVERIFY(!f.button("plink_pushButton_submit")->isEnabled());
        QVERIFY(f.button("network_pushButton_submit")->isEnabled());

        // The other panel's job runs to its end inside this wait.
        f.dialogs().file_answers << f.path("out");
        QDir().mkpath(f.path("out"));
        f.click("network_pushButton_submit");
        QCOMPARE(f.dialogs().warnings().size(), 1);  // its notice: no run log here
        QVERIFY(f.button("network_pushButton_submit")->isEnabled());
        QVERIFY(!f.button("plink_pushButton_submit")->isEnabled());
    });
    f.dialogs().file_answers << f.path("out.rdf");
    f.click("plink_pushButton_submit");

    QVERIFY(checked_inside);
    QVERIFY(f.button("plink_pushButton_submit")->isEnabled());
    const auto warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(warnings[1].caption, QString("Notice"));
    QCOMPARE(warnings[1].parent, &f.window());
    QVERIFY2(warnings[1].detail.startsWith(f.path("data.ped") + ":"),
             qPrintable(warnings[1].detail));
    QVERIFY(!QFile::exists(f.path("out.rdf")));
}

// Closing the window while a job runs quits the application, which ends every event loop,
// the wait's own included; the job is still waited for, so it is never destroyed running.
void JobFrameTest::quitting_during_a_wait_still_waits_for_the_job() {
    GatedJob job;
    std::thread releaser;
    QTimer::singleShot(0, [&] {
        QCoreApplication::exit(0);
        releaser = std::thread([&] {
            QThread::msleep(100);  // lets the wait's loop end before the job can
            job.release();
        });
    });
    brenn::run_and_wait(job);
    QVERIFY(job.isFinished());
    QVERIFY(job.released);
    releaser.join();
}

QTEST_MAIN(JobFrameTest)
#include "job_frame_test.moc"
