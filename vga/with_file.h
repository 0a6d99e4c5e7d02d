// Every loader's frame: the file is opened for reading as stored and closed again on every
// path, whatever the reading gives. Internal to the library.
#ifndef VGA_WITH_FILE_H
#define VGA_WITH_FILE_H

#include <cstdint>
#include <cstdio>

// 0 when the file cannot be opened, else what read(f) returns.
template <class Read>
int16_t with_file(const char *filename, Read read) {
  FILE *f = std::fopen(filename, "rb");
  if (!f) return 0;
  const int16_t result = read(f);
  std::fclose(f);
  return result;
}

#endif
