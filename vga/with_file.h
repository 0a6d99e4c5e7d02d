// Every loader's frame: the file is opened for reading as stored and closed again on every
// path, whatever the reading gives. Only regular files are read: a FIFO would block the open or
// the read, a device may never end, a folder reads as nothing. Internal to the library.
#ifndef VGA_WITH_FILE_H
#define VGA_WITH_FILE_H

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

// 0 when the file cannot be opened or is not a regular file, else what read(f) returns.
template <class Read>
int16_t with_file(const char *filename, Read read) {
  // Looked at before the open, which a FIFO would block, and again once open (a DOS program's
  // fopen may have found the file under another name).
  struct stat st;
  if (::stat(filename, &st) == 0 && !S_ISREG(st.st_mode)) return 0;
  FILE *f = std::fopen(filename, "rb");
  if (!f) return 0;
  int16_t result = 0;
  if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode)) result = read(f);
  std::fclose(f);
  return result;
}

#endif
