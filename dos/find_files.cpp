// findfirst and findnext: a DOS pattern's matches in a folder, listed once when the search
// starts and handed out in turn. A search is known by its block's address, as DOS kept its state
// in the block's first bytes.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "dos.h"
#include "pc/cpu.h"
#include "runtime.h"

namespace {

struct Found {
  std::string name;  // as DOS listed it
  bool folder;
  long size;
  unsigned short time, date;
};

std::map<const void *, std::vector<Found>> searches;

std::string upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// DOS's pattern against a name as it listed it: `*.*` and `NAME.*` take names without an
// extension too.
bool matches(const std::string &pattern, const std::string &name) {
  if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
  return pattern.ends_with(".*") && name.find('.') == std::string::npos &&
         fnmatch(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str(), 0) == 0;
}

// The file's time and date as DOS packed them: seconds / 2, minutes, hours; day, month, years
// from 1980.
void stamp(std::time_t t, unsigned short &time, unsigned short &date) {
  std::tm tm{};
  localtime_r(&t, &tm);
  time = static_cast<unsigned short>(tm.tm_sec / 2 | tm.tm_min << 5 | tm.tm_hour << 11);
  date = static_cast<unsigned short>(tm.tm_mday | (tm.tm_mon + 1) << 5 |
                                     std::max(0, tm.tm_year - 80) << 9);
}

std::vector<Found> find(const char *pattern, int attributes) {
  std::string path = pattern;
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string want = upper(path.substr(folder.size()));
  const std::string dir = folder.empty() ? "." : dos::resolve_path(folder, false);
  std::vector<Found> found;
  DIR *d = ::opendir(dir.c_str());
  if (!d) return found;
  while (dirent *e = ::readdir(d)) {
    const std::string name = e->d_name;
    struct stat st;
    if (name == "." || name == ".." || ::stat((dir + "/" + name).c_str(), &st) != 0) continue;
    const bool folder_entry = S_ISDIR(st.st_mode);
    const std::string listed = dos::name_83(name);
    if ((folder_entry && !(attributes & FA_DIREC)) || !matches(want, listed)) continue;
    Found f{listed, folder_entry, static_cast<long>(st.st_size), 0, 0};
    stamp(st.st_mtime, f.time, f.date);
    found.push_back(f);
  }
  ::closedir(d);
  std::sort(found.begin(), found.end(),
            [](const Found &a, const Found &b) { return a.name < b.name; });
  return found;
}

// The next match into the block's fields; false when there is none.
template <typename Block>
bool next(Block *block, char &attrib, unsigned short &time, unsigned short &date, long &size,
          char *name) {
  pc::cpu::Guard guard;  // the runtime's own work, as the PC's
  auto it = searches.find(block);
  if (it == searches.end() || it->second.empty()) return false;
  const Found f = it->second.front();
  it->second.erase(it->second.begin());
  attrib = static_cast<char>(f.folder ? FA_DIREC : FA_ARCH);
  time = f.time;
  date = f.date;
  size = f.size;
  std::memset(name, 0, 13);
  std::memcpy(name, f.name.c_str(), std::min<std::size_t>(f.name.size(), 12));
  return true;
}

void start(const void *block, const char *pattern, int attributes) {
  pc::cpu::Guard guard;
  searches[block] = find(pattern, attributes);
}

constexpr unsigned kNoMoreFiles = 18;

}  // namespace

extern "C" {

int findnext(struct ffblk *f) {
  return next(f, f->ff_attrib, f->ff_ftime, f->ff_fdate, f->ff_fsize, f->ff_name) ? 0 : -1;
}

int findfirst(const char *pattern, struct ffblk *f, int attributes) {
  start(f, pattern, attributes);
  return findnext(f);
}

unsigned _dos_findnext(struct find_t *f) {
  return next(f, f->attrib, f->wr_time, f->wr_date, f->size, f->name) ? 0 : kNoMoreFiles;
}

unsigned _dos_findfirst(const char *pattern, unsigned attributes, struct find_t *f) {
  start(f, pattern, static_cast<int>(attributes));
  return _dos_findnext(f);
}

}  // extern "C"
