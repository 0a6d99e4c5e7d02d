/*
 * Creates a file under a temporary name in the target's own folder, so that the later rename or
 * hard link stays within one folder.
 */
#include "new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {

int open_temporary(const std::string &name, std::string &temp) {
  const std::size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  for (int n = 0; n < 1000; ++n) {
    temp = dir + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(n);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name already in use is worth trying the next number; other failures return at once
    // with open's errno.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool publish(const std::string &temp, const std::string &name) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename without replacing: a hard link fails as well on a taken name.
  if (::link(temp.c_str(), name.c_str()) != 0) return false;
  ::unlink(temp.c_str());
  return true;
}

bool taken(const std::string &name) {
  struct stat st;
  // lstat does not follow links, so a dangling one counts. Any error but ENOENT counts as taken
  // too, since the name is not known to be free.
  return ::lstat(name.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace host
