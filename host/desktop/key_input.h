// The host keyboard as the PC sees it: make and break codes for presses, releases and repeats,
// every held key released when the window loses the focus, and the host's own keys kept back.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <set>
#include <vector>

namespace host {

class KeyInput {
 public:
  enum class Action { kNone, kToggleFullscreen, kScreenshot, kRecord, kToggleLook };

  // The bytes for the PC keyboard, and what the host itself must do.
  std::vector<std::uint8_t> key(const SDL_KeyboardEvent &k, Action &action);
  // Break codes for every key still held: keys held when the focus goes would stick.
  std::vector<std::uint8_t> focus_lost();

 private:
  std::set<SDL_Scancode> held_, kept_back_;
};

}  // namespace host
