#pragma once

#include <string>

namespace brenn {

// A threshold as the reports print it: general notation with at most six significant digits
// and no trailing zeros, with a point whatever the process locale (0.05, 1, 0.123457, 1e-05).
std::string format_threshold(double value);

}  // namespace brenn
