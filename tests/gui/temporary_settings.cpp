#include "temporary_settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

void use_temporary_settings() {
    static std::unique_ptr<QTemporaryDir> folder;
    folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        qFatal("cannot create a temporary folder for the settings");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder->path());
}
