// The page's keyboard: KeyboardEvent.code to the same scan codes as the desktop window's keys,
// and the held keys, repeats and host keys of the page.
#include "host/desktop/keymap.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>

#include "host/web/key_input.h"
#include "host/web/keymap.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Action = host::WebKeyInput::Action;

// Every key the page knows, beside the desktop's name for the same key.
TEST(WebKeymap, AgreesWithTheDesktopForEveryKey) {
  // Both columns name a physical key position on the US layout, not the character it types, which
  // is why Quote stands beside APOSTROPHE. The letters are missing from the table because the
  // second loop below builds them.
  const struct {
    const char *code;
    SDL_Scancode sdl;
  } keys[] = {
      {"AltLeft", SDL_SCANCODE_LALT},
      {"AltRight", SDL_SCANCODE_RALT},
      {"ArrowDown", SDL_SCANCODE_DOWN},
      {"ArrowLeft", SDL_SCANCODE_LEFT},
      {"ArrowRight", SDL_SCANCODE_RIGHT},
      {"ArrowUp", SDL_SCANCODE_UP},
      {"Backquote", SDL_SCANCODE_GRAVE},
      {"Backslash", SDL_SCANCODE_BACKSLASH},
      {"Backspace", SDL_SCANCODE_BACKSPACE},
      {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
      {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK},
      {"Comma", SDL_SCANCODE_COMMA},
      {"ContextMenu", SDL_SCANCODE_APPLICATION},
      {"ControlLeft", SDL_SCANCODE_LCTRL},
      {"ControlRight", SDL_SCANCODE_RCTRL},
      {"Delete", SDL_SCANCODE_DELETE},
      {"Digit0", SDL_SCANCODE_0},
      {"Digit1", SDL_SCANCODE_1},
      {"Digit2", SDL_SCANCODE_2},
      {"Digit3", SDL_SCANCODE_3},
      {"Digit4", SDL_SCANCODE_4},
      {"Digit5", SDL_SCANCODE_5},
      {"Digit6", SDL_SCANCODE_6},
      {"Digit7", SDL_SCANCODE_7},
      {"Digit8", SDL_SCANCODE_8},
      {"Digit9", SDL_SCANCODE_9},
      {"End", SDL_SCANCODE_END},
      {"Enter", SDL_SCANCODE_RETURN},
      {"Equal", SDL_SCANCODE_EQUALS},
      {"Escape", SDL_SCANCODE_ESCAPE},
      {"F1", SDL_SCANCODE_F1},
      {"F2", SDL_SCANCODE_F2},
      {"F3", SDL_SCANCODE_F3},
      {"F4", SDL_SCANCODE_F4},
      {"F5", SDL_SCANCODE_F5},
      {"F6", SDL_SCANCODE_F6},
      {"F7", SDL_SCANCODE_F7},
      {"F8", SDL_SCANCODE_F8},
      {"F9", SDL_SCANCODE_F9},
      {"F10", SDL_SCANCODE_F10},
      {"F11", SDL_SCANCODE_F11},
      {"F12", SDL_SCANCODE_F12},
      {"Home", SDL_SCANCODE_HOME},
      {"Insert", SDL_SCANCODE_INSERT},
      {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
      {"MetaLeft", SDL_SCANCODE_LGUI},
      {"MetaRight", SDL_SCANCODE_RGUI},
      {"Minus", SDL_SCANCODE_MINUS},
      {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
      {"Numpad0", SDL_SCANCODE_KP_0},
      {"Numpad1", SDL_SCANCODE_KP_1},
      {"Numpad2", SDL_SCANCODE_KP_2},
      {"Numpad3", SDL_SCANCODE_KP_3},
      {"Numpad4", SDL_SCANCODE_KP_4},
      {"Numpad5", SDL_SCANCODE_KP_5},
      {"Numpad6", SDL_SCANCODE_KP_6},
      {"Numpad7", SDL_SCANCODE_KP_7},
      {"Numpad8", SDL_SCANCODE_KP_8},
      {"Numpad9", SDL_SCANCODE_KP_9},
      {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
      {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
      {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
      {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
      {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
      {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
      {"PageDown", SDL_SCANCODE_PAGEDOWN},
      {"PageUp", SDL_SCANCODE_PAGEUP},
      {"Pause", SDL_SCANCODE_PAUSE},
      {"Period", SDL_SCANCODE_PERIOD},
      {"PrintScreen", SDL_SCANCODE_PRINTSCREEN},
      {"Quote", SDL_SCANCODE_APOSTROPHE},
      {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
      {"Semicolon", SDL_SCANCODE_SEMICOLON},
      {"ShiftLeft", SDL_SCANCODE_LSHIFT},
      {"ShiftRight", SDL_SCANCODE_RSHIFT},
      {"Slash", SDL_SCANCODE_SLASH},
      {"Space", SDL_SCANCODE_SPACE},
      {"Tab", SDL_SCANCODE_TAB},
  };
  // The two keymaps are only compared with each other here, so a key that both left without codes
  // would still agree. The literal bytes in KnownCodes pin the values themselves.
  for (const auto &k : keys) {
    EXPECT_EQ(host::web_make_code(k.code), host::make_code(k.sdl)) << k.code;
    EXPECT_EQ(host::web_break_code(k.code), host::break_code(k.sdl)) << k.code;
  }
  // The letters' scancodes are consecutive in SDL, so the distance from 'A' finds each one: 'C'
  // gives "KeyC" and SDL_SCANCODE_A + 2, which is SDL_SCANCODE_C.
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string code = std::string("Key") + c;
    const auto sdl = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A'));
    EXPECT_EQ(host::web_make_code(code), host::make_code(sdl)) << code;
  }
}

// A break code is the make code with the high bit set in its last byte. Escape goes from 0x01 to
// 0x81, and NumpadEnter from E0 1C to E0 9C, its prefix unchanged. That prefix is also all that
// tells ArrowUp (E0 48) from Numpad8 (48).
TEST(WebKeymap, KnownCodes) {
  EXPECT_EQ(host::web_make_code("KeyA"), (Bytes{0x1E}));
  EXPECT_EQ(host::web_break_code("Escape"), (Bytes{0x81}));
  EXPECT_EQ(host::web_make_code("ArrowUp"), (Bytes{0xE0, 0x48}));
  EXPECT_EQ(host::web_break_code("NumpadEnter"), (Bytes{0xE0, 0x9C}));
  EXPECT_EQ(host::web_make_code("Numpad8"), (Bytes{0x48}));
  // A name must match whole and in its exact case: "KeyAA" has a letter too many and "keya" the
  // wrong case. An unknown key gives no bytes at all, for the press and the release alike.
  for (const char *unknown : {"", "Fn", "KeyAA", "keya", "Lang1", "AudioVolumeUp"}) {
    EXPECT_TRUE(host::web_make_code(unknown).empty()) << unknown;
    EXPECT_TRUE(host::web_break_code(unknown).empty()) << unknown;
  }
}

// One step of a scripted session: what the browser reports, then the bytes and the action expected
// for it. alt is the modifier state that comes with the event itself, so a script can make it
// differ between a key's press and its release.
struct Event {
  const char *code;
  bool down, alt, repeat;
  Bytes bytes;
  Action action;
};

// The held keys stay in the caller's object from one event to the next, so a test can go on with
// blur() or a second script where this one ended.
void play(host::WebKeyInput &keys, const std::vector<Event> &events) {
  for (const Event &e : events) {
    // It has no initial value, so key() must set it on every call, for kNone too.
    Action action;
    EXPECT_EQ(keys.key(e.code, e.down, e.alt, e.repeat, action), e.bytes) << e.code;
    EXPECT_EQ(action, e.action) << e.code;
  }
}

TEST(WebKeyInput, PressesRepeatsReleasesAndHostKeys) {
  // The press decides where a release goes, not the Alt state at the release. In the fullscreen
  // case Enter comes up after Alt and still sends nothing, since its press never reached the PC.
  // In the last case Enter goes down without Alt and comes up with it, and 0x9C is still sent.
  const struct {
    const char *what;
    std::vector<Event> events;
  } cases[] = {
      {"a repeat is a make code again",
       {{"ArrowLeft", true, false, false, {0xE0, 0x4B}, Action::kNone},
        {"ArrowLeft", true, false, true, {0xE0, 0x4B}, Action::kNone},
        {"ArrowLeft", false, false, false, {0xE0, 0xCB}, Action::kNone}}},
      {"a release of a key pressed before the focus came is dropped",
       {{"KeyQ", false, false, false, {}, Action::kNone}}},
      {"Alt+Enter toggles fullscreen, once per press, and the PC sees only Alt",
       {{"AltLeft", true, true, false, {0x38}, Action::kNone},
        {"Enter", true, true, false, {}, Action::kToggleFullscreen},
        {"Enter", true, true, true, {}, Action::kNone},
        {"AltLeft", false, false, false, {0xB8}, Action::kNone},
        {"Enter", false, false, false, {}, Action::kNone}}},
      {"F12 saves a screenshot and never reaches the PC",
       {{"F12", true, false, false, {}, Action::kScreenshot},
        {"F12", true, false, true, {}, Action::kNone},
        {"F12", false, false, false, {}, Action::kNone}}},
      {"Enter without Alt is the PC's",
       {{"Enter", true, false, false, {0x1C}, Action::kNone},
        {"Enter", false, true, false, {0x9C}, Action::kNone}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so that no held key leaks into the next one.
    host::WebKeyInput keys;
    play(keys, c.events);
    // Each script releases what it pressed, so nothing may remain held. This also catches a host
    // key wrongly recorded as held: Enter in the fullscreen case would show up here as 0x9C.
    EXPECT_TRUE(keys.blur().empty());
  }
}

// A page without the focus gets no more key releases, so whatever is held must be let go at the
// blur or it would stay down in the PC.
TEST(WebKeyInput, BlurReleasesEveryHeldKeyOnce) {
  host::WebKeyInput keys;
  play(keys, {{"ShiftLeft", true, false, false, {0x2A}, Action::kNone},
              {"ArrowUp", true, false, false, {0xE0, 0x48}, Action::kNone},
              {"KeyA", true, false, false, {0x1E}, Action::kNone},
              {"KeyA", false, false, false, {0x9E}, Action::kNone}});
  // "ArrowUp" sorts before "ShiftLeft" as a name, though Shift was pressed first. KeyA was already
  // released, so its 0x9E is not sent again.
  EXPECT_EQ(keys.blur(), (Bytes{0xE0, 0xC8, 0xAA}));  // in the order of their codes
  EXPECT_TRUE(keys.blur().empty());
  // After the blur, releases of those keys reach nothing.
  play(keys, {{"ArrowUp", false, false, false, {}, Action::kNone}});
}

}  // namespace
