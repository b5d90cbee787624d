#include "local_path.h"

#include <QFile>

namespace brenn {

std::string to_local_path(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString from_local_path(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace brenn
