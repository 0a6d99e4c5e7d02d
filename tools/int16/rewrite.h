// The program's own files as the DOS compilers saw them, the headers of the system as they are:
// the 16-bit ones' int and unsigned of 16 bits, long of 32 and structures aligned to at most 2
// bytes; or the 32-bit ones' long of 32 bits.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "unit.h"

enum class Sizes { kInt16, kLong32 };

// Rewrites in place each file of OWN (real paths) that UNIT reads; returns their paths.
std::vector<std::string> rewrite_sizes(const Unit &unit, const std::set<std::string> &own,
                                       Sizes sizes);
