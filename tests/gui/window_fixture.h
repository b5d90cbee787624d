#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/job_control.h"

#include "mainwindow.h"
#include "scripted_dialogs.h"

// The widget named `name` below `root`; a missing widget ends the test program, since every
// later step would only fail less clearly.
template <typename T>
T* child(QWidget& root, const char* name) {
    T* w = root.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s of the expected class", name);
    return w;
}

// A shown main window that asks its questions through scripted dialogs, working in a fresh
// temporary folder that is also the current directory (where a NETWORK run looks for
// Brenn.log when no run log is chosen), on settings of its own (temporary_settings.h).
class WindowFixture {
  public:
    WindowFixture();
    ~WindowFixture();

    MainWindow& window() { return *window_; }
    // Closes the window and shows a new one, as a user starting Brenn again from `folder`
    // (created when missing): what the first session remembered stays.
    void new_session(const QString& folder);
    ScriptedDialogs& dialogs() { return dialogs_; }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes `content` to the file `name` in the working folder and returns its path.
    QString write(const QString& name, const QByteArray& content) const;
    QByteArray read(const QString& name) const;

    template <typename T>
    T* w(const char* name) {
        return child<T>(*window_, name);
    }
    QLineEdit* edit(const char* name) { return w<QLineEdit>(name); }
    QAbstractButton* button(const char* name) { return w<QAbstractButton>(name); }

    // A user's mouse click; a disabled button ignores it.
    void click(const char* name);
    // Types `text` into an emptied line edit and presses Return.
    void type(const char* name, const QString& text);
    // Chooses the ISOGG table through its Browse button.
    void choose_isogg(const QString& path);

    // Holds every job the window starts from now on at each of its step and chunk boundaries
    // until `act` has run on the window's thread with where the job stands. There the progress
    // strip shows every report the job sent before, and a Cancel clicked in `act` stops the
    // job at that boundary: what a test sees and does no longer depends on the machine's speed.
    void hold_jobs(std::function<void(const brenn::JobProgress&)> act);

  private:
    QTemporaryDir dir_;
    QString old_cwd_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};
