// Turbo C++'s iostream.h: the standard streams, under their old names in the global namespace.
#ifndef VGAKIT_DOS_IOSTREAM_H
#define VGAKIT_DOS_IOSTREAM_H

#include <iostream>

using std::cerr;
using std::cin;
using std::clog;
using std::cout;
using std::dec;
using std::endl;
using std::ends;
using std::flush;
using std::hex;
using std::ios;
using std::iostream;
using std::istream;
using std::oct;
using std::ostream;
using std::streambuf;
using std::ws;

#endif
