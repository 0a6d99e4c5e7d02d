// The headless host from a client of vgakit-headless.pc: the README's program draws its pixel,
// takes its key from the script and ends with its status.
#include <host/headless/headless.h>
#include <pc/console.h>
#include <vga/vga.h>

#include <cstdint>
#include <cstdio>

static int hello() {
  SetMode(0x13);
  PutPixel(160, 100, 15, DIR_VGA);
  getch();
  SetMode(3);
  return 7;
}

int main() {
  host::HeadlessOptions options;
  options.script.keys(10, {0x1E, 0x9E});
  bool drawn = false;
  options.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    if (frame != 5) return;
    const pc::Frame f = host::capture_frame(m, frame);
    const std::uint32_t at = f.pixels[f.width / 2 + f.height / 2 * f.width];
    drawn = at != f.pixels[0];
  };
  const host::HeadlessResult r = host::run_headless(hello, options);
  std::printf("status %d, pixel %s\n", r.status, drawn ? "drawn" : "missing");
  return r.status == 7 && drawn ? 0 : 1;
}
