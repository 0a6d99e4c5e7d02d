// The fuzz input as a file that the loaders can open by name: one in-memory file per process,
// rewritten for every input.
#ifndef FUZZ_FUZZ_FILE_H
#define FUZZ_FUZZ_FILE_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline const char *as_file(const uint8_t *data, size_t size) {
  static const int fd = memfd_create("fuzz", 0);
  static const std::string name = "/proc/self/fd/" + std::to_string(fd);
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) abort();
  return name.c_str();
}

#endif
