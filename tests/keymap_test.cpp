/*
 * Checks how SDL key events turn into the scan code bytes that a PC keyboard sends. The first test
 * looks keys up one by one in a table of make and break codes. The second feeds a run of events to
 * a single KeyInput, which remembers the keys that are down, so the steps depend on each other and
 * cannot be reordered.
 */
#include "host/desktop/keymap.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "host/desktop/key_input.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A break code is the make code with bit 7 set, and an E0 prefix stays as it is: 4Bh gives CBh, E0
// 4B gives E0 CB. The prefix is all that tells the grey arrows from the keypad's. Pause sends its
// whole sequence on the press and nothing on release, and a key without a PC code gives no bytes.
TEST(Keymap, MakeAndBreakCodes) {
  struct Case {
    SDL_Scancode key;
    Bytes make, brk;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, {0x01}, {0x81}},
      {SDL_SCANCODE_1, {0x02}, {0x82}},
      {SDL_SCANCODE_2, {0x03}, {0x83}},
      {SDL_SCANCODE_0, {0x0B}, {0x8B}},
      {SDL_SCANCODE_A, {0x1E}, {0x9E}},
      {SDL_SCANCODE_Z, {0x2C}, {0xAC}},
      {SDL_SCANCODE_RETURN, {0x1C}, {0x9C}},
      {SDL_SCANCODE_SPACE, {0x39}, {0xB9}},
      {SDL_SCANCODE_F1, {0x3B}, {0xBB}},
      {SDL_SCANCODE_F12, {0x58}, {0xD8}},
      {SDL_SCANCODE_LSHIFT, {0x2A}, {0xAA}},
      {SDL_SCANCODE_LCTRL, {0x1D}, {0x9D}},
      {SDL_SCANCODE_UP, {0xE0, 0x48}, {0xE0, 0xC8}},
      {SDL_SCANCODE_LEFT, {0xE0, 0x4B}, {0xE0, 0xCB}},
      {SDL_SCANCODE_RIGHT, {0xE0, 0x4D}, {0xE0, 0xCD}},
      {SDL_SCANCODE_DOWN, {0xE0, 0x50}, {0xE0, 0xD0}},
      {SDL_SCANCODE_KP_8, {0x48}, {0xC8}},
      {SDL_SCANCODE_KP_4, {0x4B}, {0xCB}},
      {SDL_SCANCODE_KP_6, {0x4D}, {0xCD}},
      {SDL_SCANCODE_KP_2, {0x50}, {0xD0}},
      {SDL_SCANCODE_KP_ENTER, {0xE0, 0x1C}, {0xE0, 0x9C}},
      {SDL_SCANCODE_KP_DIVIDE, {0xE0, 0x35}, {0xE0, 0xB5}},
      {SDL_SCANCODE_INSERT, {0xE0, 0x52}, {0xE0, 0xD2}},
      {SDL_SCANCODE_DELETE, {0xE0, 0x53}, {0xE0, 0xD3}},
      {SDL_SCANCODE_HOME, {0xE0, 0x47}, {0xE0, 0xC7}},
      {SDL_SCANCODE_END, {0xE0, 0x4F}, {0xE0, 0xCF}},
      {SDL_SCANCODE_PAGEUP, {0xE0, 0x49}, {0xE0, 0xC9}},
      {SDL_SCANCODE_PAGEDOWN, {0xE0, 0x51}, {0xE0, 0xD1}},
      {SDL_SCANCODE_RCTRL, {0xE0, 0x1D}, {0xE0, 0x9D}},
      {SDL_SCANCODE_RALT, {0xE0, 0x38}, {0xE0, 0xB8}},
      {SDL_SCANCODE_PAUSE, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}},
      {SDL_SCANCODE_MUTE, {}, {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(host::make_code(c.key), c.make) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(host::break_code(c.key), c.brk) << SDL_GetScancodeName(c.key);
  }
}

}  // namespace

namespace {

// The event starts zeroed. The modifiers are whatever the caller passes and do not follow from
// earlier events, so a step that needs Alt must say so.
SDL_KeyboardEvent key_event(SDL_Scancode code, bool down, bool repeat = false, Uint16 mod = 0) {
  SDL_KeyboardEvent k{};
  k.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  k.repeat = repeat;
  k.keysym.scancode = code;
  k.keysym.mod = mod;
  return k;
}

TEST(KeyInput, RepeatsFocusLossAndTheHostsOwnKeys) {
  host::KeyInput in;
  host::KeyInput::Action action;
  // Right is pressed here and not released before the focus loss at the end, which has to account
  // for it.
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RIGHT, true), action), (Bytes{0xE0, 0x4D}));
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RIGHT, true, true), action), (Bytes{0xE0, 0x4D}))
      << "a host repeat is a repeated make code";
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_A, true), action), (Bytes{0x1E}));
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_A, false), action), (Bytes{0x9E}));
  // Alt+Enter toggles fullscreen; the PC sees neither its make nor its break code.
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_LALT, true), action), (Bytes{0x38}));
  // Left Alt is still down from the step above, and the event carries the modifier too.
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RETURN, true, false, KMOD_LALT), action), Bytes{});
  EXPECT_EQ(action, host::KeyInput::Action::kToggleFullscreen);
  // This release has no Alt modifier, so it is swallowed because its press was, not because of the
  // modifier.
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RETURN, false), action), Bytes{});
  EXPECT_EQ(action, host::KeyInput::Action::kNone);
  // Enter held before Alt keeps repeating for the PC, and its release reaches it.
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RETURN, true), action), (Bytes{0x1C}));
  // A repeat under Alt is not a new press, so it must not toggle fullscreen.
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RETURN, true, true, KMOD_LALT), action), (Bytes{0x1C}));
  EXPECT_EQ(action, host::KeyInput::Action::kNone);
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RETURN, false, false, KMOD_LALT), action), (Bytes{0x9C}));
  // F12 takes a screenshot, once per press; the PC sees nothing of it.
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_F12, true), action), Bytes{});
  EXPECT_EQ(action, host::KeyInput::Action::kScreenshot);
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_F12, true, true), action), Bytes{});
  EXPECT_EQ(action, host::KeyInput::Action::kNone);
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_F12, false), action), Bytes{});
  // Leaving the window releases what is still held, once.
  Bytes released = in.focus_lost();
  // Right (E0 CD) and left Alt (B8) are still down. Sorting the bytes keeps the check independent
  // of the order in which the two keys are released.
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (Bytes{0xB8, 0xCD, 0xE0}));
  EXPECT_EQ(in.focus_lost(), Bytes{});
  EXPECT_EQ(in.key(key_event(SDL_SCANCODE_RIGHT, false), action), Bytes{})
      << "a key released after the focus loss was already released";
}

}  // namespace
