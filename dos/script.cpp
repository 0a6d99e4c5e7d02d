/*
 * Parses a script file line by line into the caller's Script. Key and mouse lines go to its input,
 * shot and text lines to its captures, and the rest set single fields. The first bad line stops
 * the parse with path, line number and text in the error, and what earlier lines added stays in
 * out.
 */
#include "script.h"

#include <fstream>
#include <sstream>

namespace dos {

bool read_script(const std::string &path, Script &out, std::string &error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string command;
    // Blank and comment-only lines are skipped but still counted, so errors give the file's own
    // line numbers.
    if (!(words >> command)) continue;
    std::int64_t frame = 0;
    bool ok = true;
    if (command == "key") {
      std::vector<std::uint8_t> bytes;
      unsigned byte;
      // The frame is read before std::hex takes effect, so it is decimal.
      ok = static_cast<bool>(words >> frame);
      while (ok && words >> std::hex >> byte) bytes.push_back(static_cast<std::uint8_t>(byte));
      // Only running out of text may end the bytes: "key 5 1e zz" stops short of eof and is
      // refused.
      ok = ok && !bytes.empty() && words.eof();
      if (ok) out.input.keys(frame, bytes);
    } else if (command == "mouse") {
      int x, y;
      unsigned buttons;
      ok = static_cast<bool>(words >> frame >> x >> y >> buttons);
      if (ok) out.input.mouse(frame, x, y, static_cast<std::uint16_t>(buttons));
    } else if (command == "shot" || command == "text") {
      std::string file;
      ok = static_cast<bool>(words >> frame >> file);
      if (ok) out.captures.push_back({frame, command == "shot", file});
    } else if (command == "sound") {
      ok = static_cast<bool>(words >> out.sound_file);
    } else if (command == "wav") {
      ok = static_cast<bool>(words >> out.wav_file);
    } else if (command == "stall") {
      ok = static_cast<bool>(words >> out.stall_frames);
    } else {
      ok = false;
    }
    if (!ok) {
      error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace dos
