// The program's own files as the 16-bit compilers saw them: int and unsigned 16 bits, long 32,
// structures aligned to at most 2 bytes, the headers of the system as they are.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "unit.h"

// Rewrites in place each file of OWN (real paths) that UNIT reads; returns their paths.
std::vector<std::string> rewrite_int16(const Unit &unit, const std::set<std::string> &own);
