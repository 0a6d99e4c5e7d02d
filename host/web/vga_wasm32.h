// Forced into the graphics library's files in the browser build until they build on a 32-bit
// `long`: there a long plus an unsigned is an unsigned long, and std::min and std::max find no
// match for it beside a long. The overloads compare as the 64-bit build does, signed.
#pragma once

#include <algorithm>

namespace std {
inline long min(unsigned long a, long b) {
  return std::min(static_cast<long>(a), b);
}
inline long max(unsigned long a, long b) {
  return std::max(static_cast<long>(a), b);
}
}  // namespace std
