/*
 * Saves one or two pictures as PNG files under a shared number. Both are encoded in memory, then
 * written to temporary files, and only then given their final names, so a failure up to that point
 * leaves no numbered file. The naming loop tries numbers in order and moves on when a name turns
 * out to be taken. Errors travel through errno from the file helpers to the text in `error`.
 */
#include "screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/gif/new_file.h"
#include "host/headless/headless.h"

namespace host {
namespace {

// The bytes in a new temporary file in the current folder; its name, empty on failure.
std::string write_temporary(const std::string &name, const std::vector<std::uint8_t> &bytes) {
  std::string temp;
  const int fd = open_temporary(name, temp);
  if (fd < 0) return {};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Kept because close() and unlink() may overwrite the errno of a failed write.
  const int why = errno;
  if (::close(fd) == 0 && done == bytes.size()) return temp;
  ::unlink(temp.c_str());
  errno = done == bytes.size() ? errno : why;
  return {};
}

}  // namespace

std::vector<std::string> save_screenshot(const pc::Frame &screen, const pc::Frame &scaled,
                                         std::string &error) {
  std::vector<std::vector<std::uint8_t>> pngs(scaled.width > 0 ? 2 : 1);
  if (!png_bytes(screen, pngs[0]) || (pngs.size() > 1 && !png_bytes(scaled, pngs[1]))) {
    error = "libpng cannot encode the picture";
    return {};
  }
  std::vector<std::string> temps;
  auto remove_temps = [&] {
    for (const std::string &t : temps) ::unlink(t.c_str());
  };
  for (const auto &png : pngs) {
    temps.push_back(write_temporary("vgakit.png", png));
    if (temps.back().empty()) {
      // Read before remove_temps(), whose unlink() calls may change errno. The empty name is then
      // dropped, leaving only files that exist to remove.
      error = std::strerror(errno);
      temps.pop_back();
      remove_temps();
      return {};
    }
  }
  for (int n = 1; n <= 9999; ++n) {
    char base[32];
    std::snprintf(base, sizeof base, "vgakit-%04d", n);
    std::vector<std::string> names{std::string(base) + ".png", std::string(base) + "-window.png"};
    if (taken(names[0]) || taken(names[1])) continue;  // a number is a pair's, whatever is saved
    if (temps.size() == 1) names.pop_back();
    if (!publish(temps[0], names[0])) {
      if (errno == EEXIST) continue;  // taken since: the next number
      break;
    }
    if (names.size() == 1 || publish(temps[1], names[1])) return names;
    const int why = errno;
    // Say vgakit-0007-window.png appears after the check above: vgakit-0007.png goes back to its
    // temporary name, and 0008 is tried with both temporaries in place again.
    if (!publish(names[0], temps[0])) break;  // the first one back, to keep them a pair
    if (why != EEXIST) {
      errno = why;
      break;
    }
  }
  error = errno == EEXIST ? "every number up to 9999 is taken" : std::strerror(errno);
  remove_temps();
  return {};
}

}  // namespace host
