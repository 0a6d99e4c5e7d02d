#include "screenshot.h"

#include <cstdio>
#include <filesystem>

#include "host/headless/headless.h"

namespace host {

std::string save_screenshot(const pc::Frame &screen, const pc::Frame &scaled) {
  for (int n = 1; n <= 9999; ++n) {
    char base[32];
    std::snprintf(base, sizeof base, "vgakit-%04d", n);
    const std::string shot = std::string(base) + ".png", window = std::string(base) + "-window.png";
    std::error_code ec;
    if (std::filesystem::exists(shot, ec) || std::filesystem::exists(window, ec)) continue;
    if (!write_png(screen, shot)) return {};
    if (scaled.width == 0) return shot;
    if (!write_png(scaled, window)) return {};
    return shot + " and " + window;
  }
  return {};
}

}  // namespace host
