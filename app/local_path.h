#pragma once

#include <QString>
#include <string>

namespace brenn {

// The engine takes file names as the bytes the file system uses; the window holds them as
// QString. These convert with the file system's own encoding, so any name the user can pick
// reaches the engine unchanged.
std::string to_local_path(const QString& path);
QString from_local_path(const std::string& path);

}  // namespace brenn
