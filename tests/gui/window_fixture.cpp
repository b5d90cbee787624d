#include "window_fixture.h"

#include <QFile>
#include <QSemaphore>
#include <QTest>

#include "job_progress_strip.h"
#include "temporary_settings.h"

WindowFixture::WindowFixture() : old_cwd_(QDir::currentPath()) {
    if (!dir_.isValid())
        qFatal("cannot create a temporary folder");
    QDir::setCurrent(dir_.path());
    use_temporary_settings();  // each window of a test starts as a first session
    window_ = std::make_unique<MainWindow>(dialogs_);
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        qFatal("the window was not shown");
}

void WindowFixture::new_session(const QString& folder) {
    window_.reset();
    QDir().mkpath(folder);
    QDir::setCurrent(folder);
    window_ = std::make_unique<MainWindow>(dialogs_);
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        qFatal("the window was not shown");
}

WindowFixture::~WindowFixture() {
    window_.reset();
    QDir::setCurrent(old_cwd_);
}

QString WindowFixture::write(const QString& name, const QByteArray& content) const {
    QString p = path(name);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(p));
    return p;
}

QByteArray WindowFixture::read(const QString& name) const {
    QFile f(QFileInfo(name).isAbsolute() ? name : path(name));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

void WindowFixture::click(const char* name) {
    QAbstractButton* b = button(name);
    // A check box reacts to its indicator and its text only, which start at the left.
    const QPoint at = b->inherits("QCheckBox") ? QPoint(6, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
}

void WindowFixture::type(const char* name, const QString& text) {
    QLineEdit* e = edit(name);
    e->clear();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

void WindowFixture::choose_isogg(const QString& path) {
    dialogs_.file_answers << path;
    click("pushButton_browse_ISOGG_file");
}

void WindowFixture::hold_jobs(std::function<void(const brenn::JobProgress&)> act) {
    auto* strip = w<brenn::JobProgressStrip>("job_progress_strip");
    // On the job's thread: the job waits until the window's thread, which handles events
    // while it waits for the job, has run `act`. Queued after the job's own reports, so the
    // strip has shown them by then.
    strip->hold_jobs_at_boundaries([strip, act = std::move(act)](const brenn::JobProgress& where) {
        QSemaphore acted;
        QMetaObject::invokeMethod(
            strip,
            [&] {
                act(where);
                acted.release();
            },
            Qt::QueuedConnection);
        if (!acted.tryAcquire(1, 120000))
            qFatal("the window's thread did not handle a held job's boundary");
    });
}
