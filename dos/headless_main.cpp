// The process's start for the headless host: the program's main runs on the virtual clock with
// the input of a script, captures what it asks for, and passes the program's output and status
// on. The script is $VGAKIT_SCRIPT, else the one named when the program was built.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "runtime.h"
#include "script.h"

// The script's path, written by vgakit-cc --headless SCRIPT; absent (null) otherwise.
extern "C" const char vgakit_dos_script[] __attribute__((weak));

namespace {

bool write_text(const pc::Machine &m, const std::string &file) {
  std::ofstream out(file);
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int col = 0; col < pc::kTextColumns; ++col)
      out << static_cast<char>(m.bios_video.shown()[row * pc::kTextColumns + col] & 0xFF);
    out << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace

extern "C" int __wrap_main(int argc, char **argv, char **envp) {
  dos::set_arguments(argc, argv, envp);
  const char *path = std::getenv("VGAKIT_SCRIPT");
  if (!path || !*path) path = vgakit_dos_script;
  dos::Script script;
  std::string error;
  if (path && !dos::read_script(path, script, error)) {
    std::fprintf(stderr, "%s: %s\n", dos::program_name(), error.c_str());
    return 2;
  }
  if (!dos::map_fixed_views()) return 1;
  dos::install_asm_traps();
  host::HeadlessOptions options;
  options.script = script.input;
  options.stall_frames = script.stall_frames;
  options.wav = script.wav_file;
  bool written = true;
  options.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    for (const dos::Capture &c : script.captures) {
      if (c.frame != frame) continue;
      written = (c.picture ? host::write_png(host::capture_frame(m, frame), c.file)
                           : write_text(m, c.file)) &&
                written;
    }
  };
  const host::HeadlessResult result = host::run_headless(dos::run_program, options);
  for (std::size_t done = 0; done < result.output.size();) {
    const ssize_t n =
        ::write(STDOUT_FILENO, result.output.data() + done, result.output.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (!script.sound_file.empty()) {
    std::ofstream sound(script.sound_file);
    for (const pc::Tone &t : result.sound) sound << t.at << ' ' << t.hz << '\n';
    written = written && static_cast<bool>(sound);
  }
  if (!written) std::fprintf(stderr, "%s: a capture could not be written\n", dos::program_name());
  if (!result.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", dos::program_name(), result.error.c_str());
    return 124;
  }
  return written ? result.status : 1;
}
