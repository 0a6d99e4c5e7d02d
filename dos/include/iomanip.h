// Turbo C++'s iomanip.h: the manipulators with arguments, in the global namespace.
#ifndef VGAKIT_DOS_IOMANIP_H
#define VGAKIT_DOS_IOMANIP_H

#include <iomanip>

#include "iostream.h"

using std::resetiosflags;
using std::setbase;
using std::setfill;
using std::setiosflags;
using std::setprecision;
using std::setw;

#endif
