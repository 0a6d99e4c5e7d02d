// Turbo C++'s strstrea.h: streams on character arrays, under their old names in the global
// namespace.
#ifndef VGAKIT_DOS_STRSTREA_H
#define VGAKIT_DOS_STRSTREA_H

// The program asked for these streams: the library's note that they are old is not for it.
#pragma push_macro("__DEPRECATED")
#undef __DEPRECATED
#include <strstream>
#pragma pop_macro("__DEPRECATED")

#include "iostream.h"

using std::istrstream;
using std::ostrstream;
using std::strstream;
using std::strstreambuf;

#endif
