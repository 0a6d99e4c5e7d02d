/*
 * Turns a KeyboardEvent.code name into the bytes a PC keyboard sends for it. Both public functions
 * rest on one sorted table: the make code is looked up there and given its E0h prefix where the
 * entry asks for one, and the break code is derived from the make code. Pause stands outside the
 * table, since its sequence does not fit one scan code with an optional prefix. A name that is not
 * found gives no bytes.
 */
#include "keymap.h"

#include <algorithm>
#include <array>
#include <utility>

namespace host {
namespace {

// The flag is bit 8, above the scan code, so narrowing an entry to a byte drops it. It keeps apart
// keys that share a code: Numpad8 is 48h, ArrowUp E0h 48h.
constexpr std::uint16_t kExtended = 0x100;  // sent after an E0h byte

// Sorted by name for the binary search. KeyboardEvent.code names the key's place on a US
// layout, as a scan code does, so every layout maps the same way.
constexpr std::pair<std::string_view, std::uint16_t> kCodes[] = {
    {"AltLeft", 0x38},
    {"AltRight", kExtended | 0x38},
    {"ArrowDown", kExtended | 0x50},
    {"ArrowLeft", kExtended | 0x4B},
    {"ArrowRight", kExtended | 0x4D},
    {"ArrowUp", kExtended | 0x48},
    {"Backquote", 0x29},
    {"Backslash", 0x2B},
    {"Backspace", 0x0E},
    {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},
    {"CapsLock", 0x3A},
    {"Comma", 0x33},
    {"ContextMenu", kExtended | 0x5D},
    {"ControlLeft", 0x1D},
    {"ControlRight", kExtended | 0x1D},
    {"Delete", kExtended | 0x53},
    {"Digit0", 0x0B},
    {"Digit1", 0x02},
    {"Digit2", 0x03},
    {"Digit3", 0x04},
    {"Digit4", 0x05},
    {"Digit5", 0x06},
    {"Digit6", 0x07},
    {"Digit7", 0x08},
    {"Digit8", 0x09},
    {"Digit9", 0x0A},
    {"End", kExtended | 0x4F},
    {"Enter", 0x1C},
    {"Equal", 0x0D},
    {"Escape", 0x01},
    {"F1", 0x3B},
    {"F10", 0x44},
    {"F11", 0x57},
    {"F12", 0x58},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"Home", kExtended | 0x47},
    {"Insert", kExtended | 0x52},
    {"IntlBackslash", 0x56},
    {"KeyA", 0x1E},
    {"KeyB", 0x30},
    {"KeyC", 0x2E},
    {"KeyD", 0x20},
    {"KeyE", 0x12},
    {"KeyF", 0x21},
    {"KeyG", 0x22},
    {"KeyH", 0x23},
    {"KeyI", 0x17},
    {"KeyJ", 0x24},
    {"KeyK", 0x25},
    {"KeyL", 0x26},
    {"KeyM", 0x32},
    {"KeyN", 0x31},
    {"KeyO", 0x18},
    {"KeyP", 0x19},
    {"KeyQ", 0x10},
    {"KeyR", 0x13},
    {"KeyS", 0x1F},
    {"KeyT", 0x14},
    {"KeyU", 0x16},
    {"KeyV", 0x2F},
    {"KeyW", 0x11},
    {"KeyX", 0x2D},
    {"KeyY", 0x15},
    {"KeyZ", 0x2C},
    {"MetaLeft", kExtended | 0x5B},
    {"MetaRight", kExtended | 0x5C},
    {"Minus", 0x0C},
    {"NumLock", 0x45},
    {"Numpad0", 0x52},
    {"Numpad1", 0x4F},
    {"Numpad2", 0x50},
    {"Numpad3", 0x51},
    {"Numpad4", 0x4B},
    {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},
    {"Numpad7", 0x47},
    {"Numpad8", 0x48},
    {"Numpad9", 0x49},
    {"NumpadAdd", 0x4E},
    {"NumpadDecimal", 0x53},
    {"NumpadDivide", kExtended | 0x35},
    {"NumpadEnter", kExtended | 0x1C},
    {"NumpadMultiply", 0x37},
    {"NumpadSubtract", 0x4A},
    {"PageDown", kExtended | 0x51},
    {"PageUp", kExtended | 0x49},
    {"Period", 0x34},
    {"PrintScreen", kExtended | 0x37},
    {"Quote", 0x28},
    {"ScrollLock", 0x46},
    {"Semicolon", 0x27},
    {"ShiftLeft", 0x2A},
    {"ShiftRight", 0x36},
    {"Slash", 0x35},
    {"Space", 0x39},
    {"Tab", 0x0F},
};

// The order is by character, not by number: "F10" to "F12" come before "F2". An entry out of place
// stops the build, where the binary search could otherwise miss keys.
static_assert(std::is_sorted(std::begin(kCodes), std::end(kCodes),
                             [](const auto &a, const auto &b) { return a.first < b.first; }));

// Returns 0 for an unknown name, which no entry uses as its code.
std::uint16_t lookup(std::string_view code) {
  const auto *it = std::lower_bound(std::begin(kCodes), std::end(kCodes), code,
                                    [](const auto &e, std::string_view c) { return e.first < c; });
  // lower_bound stops at the first name not less than `code`, which may be another key's or the
  // end, so the match is checked.
  return it != std::end(kCodes) && it->first == code ? it->second : 0;
}

}  // namespace

std::vector<std::uint8_t> web_make_code(std::string_view code) {
  if (code == "Pause") return {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
  const std::uint16_t c = lookup(code);
  if (!c) return {};
  if (c & kExtended) return {0xE0, static_cast<std::uint8_t>(c)};
  return {static_cast<std::uint8_t>(c)};
}

std::vector<std::uint8_t> web_break_code(std::string_view code) {
  if (code == "Pause") return {};  // its make code carries its own break
  std::vector<std::uint8_t> bytes = web_make_code(code);
  // A release is the press with the top bit set in its last byte only: ArrowUp's E0h 48h becomes
  // E0h C8h. Table codes are all below 80h, so that bit is free.
  if (!bytes.empty()) bytes.back() |= 0x80;
  return bytes;
}

}  // namespace host
