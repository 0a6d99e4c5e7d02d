// A DOS path split into its drive, folder, name and extension and put together again, as Turbo
// C (fnsplit, fnmerge) and Microsoft C (_splitpath, _makepath) did, each part cut to the size of
// the compiler's buffer for it.
#include <algorithm>
#include <cstring>
#include <string>

#include "dir.h"
#include "stdlib.h"

namespace {

struct Parts {
  std::string drive, dir, name, ext;
};

Parts split(const char *path) {
  std::string p = path ? path : "";
  Parts parts;
  if (p.size() >= 2 && p[1] == ':') parts.drive = p.substr(0, 2), p.erase(0, 2);
  const std::size_t slash = p.find_last_of("\\/");
  if (slash != std::string::npos) parts.dir = p.substr(0, slash + 1), p.erase(0, slash + 1);
  const std::size_t dot = p.find_last_of('.');
  if (dot != std::string::npos && p != "." && p != "..") parts.ext = p.substr(dot), p.erase(dot);
  parts.name = p;
  return parts;
}

// Into `to`, a buffer of `size` bytes, when there is one.
void put(const std::string &s, char *to, std::size_t size) {
  if (!to) return;
  const std::size_t n = std::min(s.size(), size - 1);
  std::memcpy(to, s.data(), n);
  to[n] = '\0';
}

std::string merge(const char *drive, const char *dir, const char *name, const char *ext) {
  std::string path;
  if (drive && *drive) path += drive[0], path += ':';
  if (dir && *dir) {
    path += dir;
    if (path.back() != '\\' && path.back() != '/') path += '\\';
  }
  if (name) path += name;
  if (ext && *ext) {
    if (*ext != '.') path += '.';
    path += ext;
  }
  return path;
}

}  // namespace

extern "C" {

int fnsplit(const char *path, char *drive, char *dir, char *name, char *ext) {
  const Parts p = split(path);
  put(p.drive, drive, MAXDRIVE);
  put(p.dir, dir, MAXDIR);
  put(p.name, name, MAXFILE);
  put(p.ext, ext, MAXEXT);
  return (path && std::strpbrk(path, "*?") ? WILDCARDS : 0) | (p.ext.empty() ? 0 : EXTENSION) |
         (p.name.empty() ? 0 : FILENAME) | (p.dir.empty() ? 0 : DIRECTORY) |
         (p.drive.empty() ? 0 : DRIVE);
}

void fnmerge(char *path, const char *drive, const char *dir, const char *name, const char *ext) {
  put(merge(drive, dir, name, ext), path, MAXPATH);
}

void _splitpath(const char *path, char *drive, char *dir, char *name, char *ext) {
  const Parts p = split(path);
  put(p.drive, drive, _MAX_DRIVE);
  put(p.dir, dir, _MAX_DIR);
  put(p.name, name, _MAX_FNAME);
  put(p.ext, ext, _MAX_EXT);
}

void _makepath(char *path, const char *drive, const char *dir, const char *name, const char *ext) {
  put(merge(drive, dir, name, ext), path, _MAX_PATH);
}

}  // extern "C"
