// What every example needs beside the library: its files, and Esc without waiting for a key.
#pragma once

// The full name of one of the examples' files, which live in assets/ beside the program.
const char *asset(const char *name);
// True when Esc has been pressed; other keys are taken and dropped.
bool esc_pressed(void);
// Waits n frames; true as soon as Esc is pressed.
bool wait_or_esc(int n);
