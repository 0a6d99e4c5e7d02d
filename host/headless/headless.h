// The headless host: no window, a virtual clock that moves only while the program waits,
// scripted input at given frames and the composed frames for inspection. Every run is the same.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/compose.h"
#include "pc/machine.h"

namespace host {

// The pointing device's state as the script sets it.
struct MouseState {
  int x = 0, y = 0;           // driver units: x 0 to 639 (twice the screen column), y the row
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

// Input that reaches the machine at the start of a frame (just after the retrace before it).
struct ScriptEvent {
  std::int64_t frame = 0;
  std::vector<std::uint8_t> key_bytes;  // scan-code bytes for the keyboard controller
  std::optional<MouseState> mouse;      // where the pointing device is from then on
};

class Script {
 public:
  Script &keys(std::int64_t frame, std::vector<std::uint8_t> bytes);
  // A script with a mouse state has a pointing device for the whole run; one without has none.
  Script &mouse(std::int64_t frame, int x, int y, std::uint16_t buttons);
  const std::vector<ScriptEvent> &events() const { return events_; }
  bool has_mouse() const;

 private:
  Script &add(ScriptEvent e);
  std::vector<ScriptEvent> events_;  // kept in frame order
};

struct HeadlessOptions {
  Script script;
  // Called as each frame is published, with what the display shows at that moment: once the
  // program waits with the frame drawn, else as the frame's retrace begins.
  std::function<void(std::int64_t frame, const pc::Machine &)> on_frame;
  // Once the script is spent, a program still waiting this many frames later has stalled.
  std::int64_t stall_frames = 700;
  // When set, the run is recorded into this GIF file as the desktop host's F11 records it,
  // from frame 0 to the end of the run (or up to `gif_frames` frames when that is positive).
  std::string gif{};
  std::int64_t gif_frames = 0;
  // When set, the sound of the run (speaker, FM and sound card mixed) is written into this WAV
  // file, from the start to the end of the run.
  std::string wav{};
};

struct HeadlessResult {
  int status = -1;              // the program's exit status; -1 when it stalled
  std::string output;           // every byte the program wrote to stdout
  std::string error;            // why the run ended without a status, or why the GIF is not whole
  std::int64_t frames = 0;      // frames that went by
  std::vector<pc::Tone> sound;  // the speaker's changes, on the virtual clock
};

HeadlessResult run_headless(int (*program)(), HeadlessOptions options = {});

// What the display shows now; `frame` sets the phase of the text cursor's blink.
pc::Frame capture_frame(const pc::Machine &m, std::int64_t frame);
// A frame as the bytes of an RGBA PNG file; false when libpng cannot make them.
bool png_bytes(const pc::Frame &f, std::vector<std::uint8_t> &out);
// Writes a frame as an RGBA PNG file; false when the file cannot be written.
bool write_png(const pc::Frame &f, const std::string &path);

}  // namespace host
