#include "key_input.h"

#include "keymap.h"

namespace host {

std::vector<std::uint8_t> WebKeyInput::key(std::string_view code, bool down, bool alt, bool repeat,
                                           Action &action) {
  action = Action::kNone;
  // Alt+Enter and F12 belong to the host, press and release alike.
  if (down && (code == "Enter" && alt)) {
    if (!repeat) action = Action::kToggleFullscreen;
    kept_back_.emplace(code);
    return {};
  }
  if (down && code == "F12") {
    if (!repeat) action = Action::kScreenshot;
    kept_back_.emplace(code);
    return {};
  }
  if (!down) {
    if (const auto k = kept_back_.find(code); k != kept_back_.end()) {
      kept_back_.erase(k);
      return {};
    }
    const auto h = held_.find(code);
    if (h == held_.end()) return {};  // pressed before the page had the focus
    held_.erase(h);
    return web_break_code(code);
  }
  held_.emplace(code);
  return web_make_code(code);  // a repeat is a repeated make code, as a PC keyboard sends it
}

std::vector<std::uint8_t> WebKeyInput::blur() {
  std::vector<std::uint8_t> bytes;
  for (const std::string &code : held_) {
    const std::vector<std::uint8_t> b = web_break_code(code);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  held_.clear();
  kept_back_.clear();
  return bytes;
}

}  // namespace host
