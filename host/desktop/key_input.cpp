#include "key_input.h"

#include "keymap.h"

namespace host {

std::vector<std::uint8_t> KeyInput::key(const SDL_KeyboardEvent &k, Action &action) {
  action = Action::kNone;
  const SDL_Scancode code = k.keysym.scancode;
  const bool down = k.type == SDL_KEYDOWN;
  // Alt+Enter and F12 belong to the host, press and release alike. Enter held before Alt goes
  // on repeating for the PC, which must see its release too.
  if (down && code == SDL_SCANCODE_RETURN && (k.keysym.mod & KMOD_ALT) && !held_.count(code)) {
    if (!k.repeat) action = Action::kToggleFullscreen;
    kept_back_.insert(code);
    return {};
  }
  if (down && code == SDL_SCANCODE_F12) {
    if (!k.repeat) action = Action::kScreenshot;
    kept_back_.insert(code);
    return {};
  }
  if (!down && kept_back_.erase(code)) return {};
  if (down) {
    held_.insert(code);
    return make_code(code);  // a repeat is a repeated make code, as a PC keyboard sends it
  }
  if (!held_.erase(code)) return {};  // pressed before the window had the focus
  return break_code(code);
}

std::vector<std::uint8_t> KeyInput::focus_lost() {
  std::vector<std::uint8_t> bytes;
  for (SDL_Scancode code : held_) {
    const std::vector<std::uint8_t> b = break_code(code);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  held_.clear();
  kept_back_.clear();
  return bytes;
}

}  // namespace host
