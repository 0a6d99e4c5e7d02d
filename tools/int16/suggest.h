// Whether a program reads file data into the integer types that --int16 resizes.
#pragma once

#include <string>

#include "unit.h"

// The first fread, in the program's own files, into an int or long of its own or a structure
// holding one, as "FILE:LINE: TYPE"; empty when there is none.
std::string fread_into_int(const Unit &unit);
