// The page's keyboard as the PC sees it: make and break codes for presses, releases and
// repeats, every held key released when the page loses the focus, the host's own keys kept back.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class WebKeyInput {
 public:
  enum class Action { kNone, kToggleFullscreen, kScreenshot };

  // A KeyboardEvent: its code, whether it is keydown, its altKey and its repeat. Returns the
  // bytes for the PC keyboard and sets what the host itself must do.
  std::vector<std::uint8_t> key(std::string_view code, bool down, bool alt, bool repeat,
                                Action &action);
  // Break codes for every key still held: keys held when the focus goes would stick.
  std::vector<std::uint8_t> blur();

 private:
  std::set<std::string, std::less<>> held_, kept_back_;
};

}  // namespace host
