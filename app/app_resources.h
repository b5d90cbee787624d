#pragma once

#include <QIcon>

namespace brenn {

// Registers the images compiled into the program (logo and icon). The resources live in a
// static library, so they must be pulled in by name before the first use; calling this more
// than once is harmless.
void load_resources();

// The application icon in all its sizes (16, 32, 48 and 128 pixels).
QIcon application_icon();

}  // namespace brenn
