#include "common/version.h"

#ifndef BRENN_VERSION
#define BRENN_VERSION "unknown"
#endif

namespace brenn {

std::string_view program_version() {
    return BRENN_VERSION;
}

}  // namespace brenn
