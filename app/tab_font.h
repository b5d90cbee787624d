#pragma once

#include <QString>
#include <optional>

namespace brenn {

// The point size at which `text`, set in `family`, fits into `width` pixels: nothing when it
// fits at `start_size`; otherwise the first of start_size, start_size - 1, ... that fits, and
// `smallest_size` when none down to it does.
std::optional<int> fitting_point_size(const QString& text, int width, const QString& family,
                                      int start_size, int smallest_size);

}  // namespace brenn
