#pragma once

#include <string_view>

namespace brenn {

// The program's version as the build set it (the project version in CMakeLists.txt).
std::string_view program_version();

}  // namespace brenn
