// fopen and open as DOS had them: backslashes separate folders, names are found whatever their
// case and by their 8.3 forms (a file created gets the name as written), and text mode turns CRLF
// into LF (reading stops at a Ctrl-Z) and LF into CRLF.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "dos.h"
#include "io.h"
#include "pc/cpu.h"
#include "runtime.h"

extern "C" std::FILE *__real_fopen(const char *name, const char *mode);

namespace {

std::string upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// DOS kept the first 8 characters of a name and the first 3 of its extension.
std::string truncated_83(const std::string &name) {
  const std::size_t dot = name.find('.');
  std::string base = name.substr(0, std::min<std::size_t>(dot, 8));
  if (dot == std::string::npos) return upper(base);
  return upper(base + "." + name.substr(dot + 1, 3));
}

// The short alias of a long name: the first six letters and ~1.
std::string alias_83(const std::string &name) {
  const std::size_t dot = name.rfind('.');
  std::string base, ext;
  for (std::size_t i = 0; i < std::min(dot, name.size()); ++i)
    if (name[i] != ' ' && name[i] != '.') base += name[i];
  if (dot != std::string::npos) ext = name.substr(dot + 1, 3);
  if (base.size() <= 8 && (dot == std::string::npos || name.size() - dot - 1 <= 3) &&
      name.find('.') == dot)
    return upper(name);
  return upper(base.substr(0, 6) + "~1" + (ext.empty() ? "" : "." + ext));
}

bool exists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` that DOS would have opened for `want`, or empty. A name about to be created
// (`create`) takes an entry of the same name in another case only: the 8.3 forms are for
// finding files, and would hand the new file another file's name.
std::string match_in(const std::string &dir, const std::string &want, bool create) {
  DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  const std::string up = upper(want), short_want = truncated_83(want);
  std::string found;
  while (dirent *e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (upper(name) == up) {
      found = name;  // an exact match beats a short form
      break;
    }
    if (!create && (truncated_83(name) == short_want || alias_83(name) == up)) found = name;
  }
  ::closedir(d);
  return found;
}

// The folder the program started in, which is the root of its drive C:.
std::string start_folder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}
const std::string drive_root = start_folder();

// DOS's paths from the root of its drive ("\\SCORES.DAT", "C:\\GAME\\LEVEL.DAT") start at the
// program's first folder, not at the host's root; "C:NAME" is NAME; a host path ("/tmp/x") stays.
std::string from_drive_root(std::string path) {
  if (path.size() >= 2 && (path[0] == 'C' || path[0] == 'c') && path[1] == ':') {
    path.erase(0, 2);
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return drive_root + path;
    return path;
  }
  if (!path.empty() && path[0] == '\\') return drive_root + path;
  return path;
}

// Each folder and the name in turn, as written where it exists, else as DOS would find it. A
// name that is found nowhere stays as written (a file to create).
std::string resolve(std::string path, bool create) {
  path = from_drive_root(std::move(path));
  std::replace(path.begin(), path.end(), '\\', '/');
  if (exists(path)) return path;
  std::string done = path.starts_with("/") ? "/" : "";
  std::size_t from = done.size();
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(from, slash - from);
    const std::string dir = done.empty() ? "" : done;
    std::string next = dir + part;
    if (!part.empty() && !exists(next)) {
      const std::string found = match_in(dir, part, create && slash == path.size());
      if (!found.empty()) next = dir + found;
    }
    done = slash < path.size() ? next + "/" : next;
    from = slash + 1;
  }
  return done;
}

}  // namespace

namespace dos {

std::string resolve_path(const std::string &path, bool create) {
  return resolve(path, create);
}

std::string name_83(const std::string &name) {
  return alias_83(name);
}

}  // namespace dos

namespace {

// A file read in text mode, translated as it is read: CRLF becomes LF and a Ctrl-Z ends it. One
// read of the file per call, so a pipe's bytes come through as they arrive and a device that
// never ends is never read ahead. Positions count the translated bytes.
struct TextReader {
  std::FILE *raw;
  char in[4096];
  std::size_t in_at = 0, in_end = 0;
  bool cr = false;     // a CR read, not given yet: it depends on the next byte
  bool ended = false;  // the end of the file or its Ctrl-Z
  off64_t at = 0;      // translated bytes given so far
};

// Gives at least one translated byte, or 0 at the end; -1 when the file cannot be read.
ssize_t text_read(void *cookie, char *buf, std::size_t size) {
  auto *t = static_cast<TextReader *>(cookie);
  std::size_t n = 0;
  while (n == 0 && size > 0) {
    if (t->in_at == t->in_end && !t->ended) {
      const ssize_t got = ::read(fileno(t->raw), t->in, sizeof t->in);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return -1;
      t->in_at = 0;
      t->in_end = static_cast<std::size_t>(got);
      t->ended = got == 0;
    }
    if (t->in_at == t->in_end) {  // the end: a CR held back is given as it is
      if (t->cr) buf[n++] = '\r', t->cr = false;
      break;
    }
    while (n < size && t->in_at < t->in_end) {
      const char c = t->in[t->in_at];
      if (t->cr) {
        t->cr = false;
        if (c != '\n') {
          buf[n++] = '\r';
          continue;
        }
      }
      ++t->in_at;
      if (c == '\x1A') {
        t->ended = true;
        t->in_at = t->in_end;
      } else if (c == '\r') {
        t->cr = true;
      } else {
        buf[n++] = c;
      }
    }
  }
  t->at += static_cast<off64_t>(n);
  return static_cast<ssize_t>(n);
}

// Back to the file's start, for a seek backwards; only files that can be read again.
bool text_rewind(TextReader *t) {
  if (::lseek(fileno(t->raw), 0, SEEK_SET) != 0) return false;
  t->in_at = t->in_end = 0;
  t->cr = t->ended = false;
  t->at = 0;
  return true;
}

// Reads forwards to translated position `to`, or to the end before it.
bool text_skip(TextReader *t, off64_t to) {
  char buf[4096];
  while (t->at < to) {
    const ssize_t n =
        text_read(t, buf, static_cast<std::size_t>(std::min<off64_t>(to - t->at, sizeof buf)));
    if (n < 0) return false;
    if (n == 0) break;
  }
  return true;
}

int text_seek(void *cookie, off64_t *offset, int whence) {
  auto *t = static_cast<TextReader *>(cookie);
  off64_t to;
  if (whence == SEEK_END) {
    // The end is known by reading to it: only a regular file has one to reach.
    struct stat st;
    if (::fstat(fileno(t->raw), &st) != 0 || !S_ISREG(st.st_mode) || !text_skip(t, INT64_MAX))
      return -1;
    to = t->at + *offset;
  } else {
    to = (whence == SEEK_SET ? 0 : t->at) + *offset;
  }
  if (to < 0) return -1;
  if (to < t->at && !text_rewind(t)) return -1;
  if (!text_skip(t, to)) return -1;
  *offset = t->at;
  return 0;
}

int text_close(void *cookie) {
  auto *t = static_cast<TextReader *>(cookie);
  const int r = std::fclose(t->raw);
  delete t;
  return r;
}

std::FILE *open_text_reader(std::FILE *raw) {
  auto *t = new TextReader{raw, {}};
  std::FILE *f = fopencookie(t, "r", {text_read, nullptr, text_seek, text_close});
  if (!f) text_close(t);
  return f;
}

ssize_t text_write(void *cookie, const char *buf, std::size_t size) {
  auto *raw = static_cast<std::FILE *>(cookie);
  for (std::size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n' && std::fputc('\r', raw) == EOF) return -1;
    if (std::fputc(buf[i], raw) == EOF) return -1;
  }
  return static_cast<ssize_t>(size);
}

int text_write_close(void *cookie) {
  return std::fclose(static_cast<std::FILE *>(cookie));
}

// A name resolved as the PC's own code: interrupts wait for its end.
std::string resolve_guarded(const char *name, bool create) {
  pc::cpu::Guard guard;
  return resolve(name, create);
}

int open_resolved(const char *name, int flags, mode_t mode) {
  return ::open(resolve_guarded(name, (flags & O_CREAT) != 0).c_str(), flags, mode);
}

}  // namespace

// open likewise, for a C program's open (fcntl.h).
extern "C" int vgakit_dos_open(const char *name, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    std::va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  return open_resolved(name, flags, mode);
}

// mkdir likewise (dir.h, direct.h): the mode, when the program gave one, comes first.
extern "C" int vgakit_dos_mkdir(const char *name, int mode, ...) {
  return ::mkdir(resolve_guarded(name, true).c_str(), static_cast<mode_t>(mode));
}

// DOS's handles as Microsoft C and Watcom named them (dos.h).
namespace {

unsigned dos_error() {
  switch (errno) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EBADF:
      return 6;
    case EEXIST:
      return 80;
    default:
      return 5;
  }
}

unsigned open_handle(const char *path, int flags, mode_t mode, int *handle) {
  const int fd = open_resolved(path, flags, mode);
  if (fd < 0) return dos_error();
  *handle = fd;
  return 0;
}

mode_t mode_of(unsigned attributes) {
  return attributes & _A_RDONLY ? 0444 : 0666;
}

}  // namespace

extern "C" {

unsigned _dos_open(const char *path, unsigned mode, int *handle) {
  static constexpr int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR, O_RDWR};
  return open_handle(path, kAccess[mode & 3], 0, handle);
}

unsigned _dos_creat(const char *path, unsigned attributes, int *handle) {
  return open_handle(path, O_RDWR | O_CREAT | O_TRUNC, mode_of(attributes), handle);
}

unsigned _dos_creatnew(const char *path, unsigned attributes, int *handle) {
  return open_handle(path, O_RDWR | O_CREAT | O_EXCL, mode_of(attributes), handle);
}

unsigned _dos_read(int handle, void *buffer, unsigned count, unsigned *done) {
  ssize_t n;
  do n = ::read(handle, buffer, count);
  while (n < 0 && errno == EINTR);
  if (n < 0) return dos_error();
  *done = static_cast<unsigned>(n);
  return 0;
}

unsigned _dos_write(int handle, const void *buffer, unsigned count, unsigned *done) {
  ssize_t n;
  do n = ::write(handle, buffer, count);
  while (n < 0 && errno == EINTR);
  if (n < 0) return dos_error();
  *done = static_cast<unsigned>(n);
  return 0;
}

unsigned _dos_close(int handle) {
  return ::close(handle) == 0 ? 0 : dos_error();
}

// Dates from 1980 to 2107 in DOS's packing; a file's time outside them is held at their ends.
unsigned _dos_getftime(int handle, unsigned *date, unsigned *time) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return dos_error();
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  const int year = std::clamp(tm.tm_year + 1900, 1980, 2107);
  *date = static_cast<unsigned>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  *time = static_cast<unsigned>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  return 0;
}

unsigned _dos_setftime(int handle, unsigned date, unsigned time) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(date >> 9) + 80;
  tm.tm_mon = static_cast<int>(date >> 5 & 15) - 1;
  tm.tm_mday = static_cast<int>(date & 31);
  tm.tm_hour = static_cast<int>(time >> 11 & 31);
  tm.tm_min = static_cast<int>(time >> 5 & 63);
  tm.tm_sec = static_cast<int>(time & 31) * 2;
  tm.tm_isdst = -1;
  const std::time_t at = std::mktime(&tm);
  const timespec when[2] = {{at, 0}, {at, 0}};
  return ::futimens(handle, when) == 0 ? 0 : dos_error();
}

int getftime(int fd, struct ftime *when) {
  unsigned date, time;
  if (_dos_getftime(fd, &date, &time)) return -1;
  when->ft_tsec = time & 31;
  when->ft_min = time >> 5 & 63;
  when->ft_hour = time >> 11;
  when->ft_day = date & 31;
  when->ft_month = date >> 5 & 15;
  when->ft_year = date >> 9;
  return 0;
}

int setftime(int fd, struct ftime *when) {
  const unsigned date = when->ft_year << 9 | when->ft_month << 5 | when->ft_day;
  const unsigned time = when->ft_hour << 11 | when->ft_min << 5 | when->ft_tsec;
  return _dos_setftime(fd, date, time) ? -1 : 0;
}

unsigned _dos_getfileattr(const char *path, unsigned *attributes) {
  struct stat st;
  if (::stat(resolve_guarded(path, false).c_str(), &st) != 0) return dos_error();
  *attributes =
      (S_ISDIR(st.st_mode) ? _A_SUBDIR : _A_ARCH) | (st.st_mode & S_IWUSR ? 0 : _A_RDONLY);
  return 0;
}

unsigned _dos_setfileattr(const char *path, unsigned attributes) {
  const std::string resolved = resolve_guarded(path, false);
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0) return dos_error();
  const mode_t mode =
      attributes & _A_RDONLY ? st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : st.st_mode | S_IWUSR;
  return ::chmod(resolved.c_str(), mode & 07777) == 0 ? 0 : dos_error();
}

unsigned _dos_getdiskfree(unsigned drive, struct diskfree_t *free) {
  struct statvfs fs;
  if ((drive != 0 && drive != 3) || ::statvfs(".", &fs) != 0) return 15;  // no such drive
  constexpr unsigned long long kCluster = 32768;
  const auto clusters = [&](unsigned long long blocks) {
    return static_cast<unsigned>(
        std::min<unsigned long long>(blocks * fs.f_frsize / kCluster, 65535));
  };
  *free = {clusters(fs.f_blocks), clusters(fs.f_bavail), 64, 512};
  return 0;
}

void getdfree(unsigned char drive, struct dfree *free) {
  diskfree_t d;
  if (_dos_getdiskfree(drive, &d) != 0) {
    free->df_sclus = 0xFFFF;
    return;
  }
  *free = {d.avail_clusters, d.total_clusters, d.bytes_per_sector, d.sectors_per_cluster};
}

// open with a sharing mode, which one program alone never needs.
int sopen(const char *name, int flags, int share, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    std::va_list args;
    va_start(args, share);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  return open_resolved(name, flags, mode);
}

}  // extern "C"

// io.h's calls of DOS.
extern "C" {

long filelength(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

long tell(int fd) {
  return static_cast<long>(lseek(fd, 0, SEEK_CUR));
}

int eof(int fd) {
  const long at = tell(fd), size = filelength(fd);
  return at < 0 || size < 0 ? -1 : at >= size;
}

int setmode(int, int) {
  return O_BINARY;
}

int chsize(int fd, long size) {
  return ftruncate(fd, size);
}

// read and write with the compilers' unsigned count.
int vgakit_dos_read(int fd, void *buffer, unsigned count) {
  return static_cast<int>(read(fd, buffer, count));
}
int vgakit_dos_write(int fd, const void *buffer, unsigned count) {
  return static_cast<int>(write(fd, buffer, count));
}

}  // extern "C"

// The runtime's own code, as the PC's: interrupts wait for its end (a handler may use stdio).
extern "C" std::FILE *__wrap_fopen(const char *name, const char *mode) {
  pc::cpu::Guard guard;
  std::string m;
  for (const char *p = mode; *p; ++p)
    if (*p != 't') m += *p;
  // "w" and "a" may create the file; "r+" needs it.
  const bool create = !m.empty() && (m[0] == 'w' || m[0] == 'a');
  std::FILE *raw = __real_fopen(resolve(name, create).c_str(), m.c_str());
  if (!raw) return nullptr;
  const bool text = m.find('b') == std::string::npos && m.find('+') == std::string::npos;
  if (!text) return raw;
  if (m[0] == 'r') return open_text_reader(raw);
  return fopencookie(raw, m.c_str(), {nullptr, text_write, nullptr, text_write_close});
}
