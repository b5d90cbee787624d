#include <QApplication>

#include "app_resources.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenn"));
    QGuiApplication::setDesktopFileName(QStringLiteral("brenn"));
    QApplication::setWindowIcon(brenn::application_icon());
    MainWindow window;
    window.show();
    return app.exec();
}
