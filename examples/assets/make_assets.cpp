// Draws the examples' pictures and sprite frames and writes them in the toolkit's formats into
// the folder named on the command line: dawn.pic and dusk.pic (fades), ball1.spr to ball4.spr
// with ball.pal (sprites), and rings.pcx, 201 x 121 so its lines carry a pad byte (showpcx).
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/vgapic/encode.h"

namespace {

using vgapic::Picture;

Picture blank(int w, int h) {
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<std::size_t>(w) * h, 0);
  return p;
}

void set_rgb(Picture &p, int i, double r, double g, double b) {
  const double c[3] = {r, g, b};
  for (int k = 0; k < 3; ++k)
    p.rgb[i * 3 + k] =
        static_cast<std::uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, c[k])) * 255));
}

// A sky that runs from `top` to `bottom` in colours 1 to 128, a round sun in 129 to 192 and
// ground in 193 to 255.
Picture landscape(const double top[3], const double bottom[3], const double sun[3], int sun_y) {
  Picture p = blank(320, 200);
  for (int i = 0; i < 128; ++i) {
    const double t = i / 127.0;
    set_rgb(p, 1 + i, top[0] + (bottom[0] - top[0]) * t, top[1] + (bottom[1] - top[1]) * t,
            top[2] + (bottom[2] - top[2]) * t);
  }
  for (int i = 0; i < 64; ++i) {
    const double t = 0.6 + 0.4 * i / 63.0;
    set_rgb(p, 129 + i, sun[0] * t, sun[1] * t, sun[2] * t);
  }
  for (int i = 0; i < 63; ++i) set_rgb(p, 193 + i, 0.05 + i / 300.0, 0.15 + i / 200.0, 0.05);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double hill = 150 + 12 * std::sin(x / 37.0) + 6 * std::sin(x / 11.0);
      const double d = std::hypot(x - 220.0, y - sun_y);
      int c;
      if (y > hill)
        c = 193 + static_cast<int>((y - hill) * 62 / (200 - hill));
      else if (d < 30)
        c = 192 - static_cast<int>(d * 63 / 30);
      else
        c = 1 + y * 127 / 199;
      p.pixels[y * 320 + x] = static_cast<std::uint8_t>(c);
    }
  return p;
}

// Four frames of a ball 24 pixels wide and 20 high, round on the 4:3 screen whose pixels are
// 1.2 times as tall as wide, with a band through its middle that turns a quarter of a half
// turn a frame: after the fourth it is back where it began. Colour 0 around it is transparent.
Picture balls() {
  Picture p = blank(4 * 24, 20);
  set_rgb(p, 1, 0.9, 0.15, 0.1);
  set_rgb(p, 2, 1.0, 0.9, 0.2);
  set_rgb(p, 3, 0.45, 0.05, 0.05);
  set_rgb(p, 4, 1.0, 1.0, 1.0);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 24; ++x) {
        const double dx = x - 11.5, dy = (y - 9.5) * 1.2;  // as the screen shows them
        if (dx * dx + dy * dy > 12.0 * 12.0) continue;
        const double a = f * M_PI / 4;
        const double band = dx * std::cos(a) + dy * std::sin(a);
        int c = std::fabs(band) < 3.5 ? 2 : 1;
        if (dx + dy > 9) c = 3;                       // shade on the lower right
        if (std::hypot(dx + 5, dy + 5) < 2.5) c = 4;  // highlight
        p.pixels[y * p.width + f * 24 + x] = static_cast<std::uint8_t>(c);
      }
  return p;
}

// Rings around the centre in 32 colours over a dark frame.
Picture rings() {
  Picture p = blank(201, 121);
  for (int i = 0; i < 32; ++i)
    set_rgb(p, 1 + i, 0.5 + 0.5 * std::sin(i / 5.1), 0.5 + 0.5 * std::sin(i / 5.1 + 2.1),
            0.5 + 0.5 * std::sin(i / 5.1 + 4.2));
  set_rgb(p, 200, 0.2, 0.2, 0.3);
  for (int y = 0; y < 121; ++y)
    for (int x = 0; x < 201; ++x) {
      const bool edge = x < 4 || y < 4 || x > 196 || y > 116;
      const int ring = static_cast<int>(std::hypot(x - 100, (y - 60) * 1.2) / 3) % 32;
      p.pixels[y * 201 + x] = static_cast<std::uint8_t>(edge ? 200 : 1 + ring);
    }
  return p;
}

bool save(const std::string &dir, const std::string &name, const vgapic::Bytes &bytes) {
  if (vgapic::write_file(dir + "/" + name, bytes)) return true;
  std::fprintf(stderr, "make_assets: cannot write %s/%s\n", dir.c_str(), name.c_str());
  return false;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_assets FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  const double night[3] = {0.02, 0.02, 0.2}, orange[3] = {1.0, 0.55, 0.2};
  const double blue[3] = {0.2, 0.45, 0.95}, pale[3] = {0.8, 0.9, 1.0};
  const double red_sun[3] = {1.0, 0.3, 0.1}, white_sun[3] = {1.0, 1.0, 0.7};
  const Picture ball = balls();
  bool ok = save(dir, "dawn.pic", vgapic::encode_pic(landscape(night, orange, red_sun, 150))) &&
            save(dir, "dusk.pic", vgapic::encode_pic(landscape(blue, pale, white_sun, 50))) &&
            save(dir, "rings.pcx", vgapic::encode_pcx(rings())) &&
            save(dir, "ball.pal", vgapic::encode_pal(ball));
  for (int f = 0; ok && f < 4; ++f)
    ok = save(dir, "ball" + std::to_string(f + 1) + ".spr", vgapic::encode_spr(ball, f * 24, 24));
  return ok ? 0 : 1;
}
