// Turbo C++'s fstream.h: the file streams, under their old names in the global namespace.
#ifndef VGAKIT_DOS_FSTREAM_H
#define VGAKIT_DOS_FSTREAM_H

#include <fstream>

#include "iostream.h"

using std::filebuf;
using std::fstream;
using std::ifstream;
using std::ofstream;

#endif
