// Turbo C++'s new.h: what the program does when new finds no memory.
#ifndef VGAKIT_DOS_NEW_H
#define VGAKIT_DOS_NEW_H

#include <new>

using std::set_new_handler;

#endif
