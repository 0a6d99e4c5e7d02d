// The script of a headless run of a DOS program, read from a text file. One command a line,
// '#' starts a comment, frames count from 0 at 70 per second:
//   key FRAME BYTE...       scan-code bytes (hexadecimal) for the keyboard controller
//   mouse FRAME X Y BUTTONS the pointing device from then on (driver units, button bits)
//   shot FRAME FILE         the picture of that frame as a PNG file
//   text FRAME FILE         the characters of the text screen at that frame, 25 lines of 80
//   sound FILE              the speaker's changes, one a line: nanoseconds from the start, Hz
//   wav FILE                the run's sound (speaker, FM, sound card) as a 16-bit mono WAV file
//   stall FRAMES            frames after the last input before a waiting program has stalled
#pragma once

#include <string>
#include <vector>

#include "host/headless/headless.h"

namespace dos {

struct Capture {
  std::int64_t frame;
  bool picture;  // a PNG of the picture, else the text screen's characters
  std::string file;
};

struct Script {
  host::Script input;
  std::vector<Capture> captures;
  std::int64_t stall_frames = 700;
  std::string sound_file;  // empty: not asked for
  std::string wav_file;    // empty: not asked for
};

// False, with the line and what is wrong in `error`, when the file cannot be read or parsed.
bool read_script(const std::string &path, Script &out, std::string &error);

}  // namespace dos
