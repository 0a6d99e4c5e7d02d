// raton on the headless host: without a pointing device, and with a scripted mouse from the
// greeting to the end.
#include "raton/raton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "pc/font.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "tests/shape_pictures.h"

namespace {

// The mode numbers of every mode set, from the program's start on.
std::vector<int> g_modes;

pc_isr g_video = nullptr;

// Sees every call of interrupt 10h and passes it on to the system's service.
void watch_video() {
  if (pc_isr_regs()->h.ah == 0) g_modes.push_back(pc_isr_regs()->h.al);
  g_video();
}

int raton_watching_modes() {
  g_modes.clear();
  pc::Machine &m = pc::Machine::get();
  g_video = m.vectors[0x10];
  m.vectors[0x10] = watch_video;
  return raton_main();
}

// Reads `len` cells of graphics-mode text at a 1-based column and row back into characters;
// '?' for a cell that is no glyph in colour 15 on 0.
std::string graphics_text(const std::uint8_t *vram, int col, int row, int len) {
  std::string out;
  for (int c = col - 1; c < col - 1 + len; ++c) {
    std::uint8_t cell[8] = {};
    bool clean = true;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t px = vram[((row - 1) * 8 + y) * 320 + c * 8 + x];
        if (px == 15) cell[y] |= static_cast<std::uint8_t>(0x80 >> x);
        clean &= px == 0 || px == 15;
      }
    char found = '?';
    for (int ch = 32; clean && ch < 127 && found == '?'; ++ch)
      if (std::memcmp(cell, pc::kFont8x8[ch], 8) == 0) found = static_cast<char>(ch);
    out += found;
  }
  return out;
}

std::string text_row(const pc::Machine &m, int row) {
  std::string s;
  for (int col = 0; col < pc::kTextColumns; ++col)
    s += static_cast<char>(m.bios_video.text[row * pc::kTextColumns + col] & 0xFF);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(Raton, WithoutAPointingDeviceItSaysSoAndEndsWithStatusOne) {
  const host::HeadlessResult r = host::run_headless(raton_watching_modes);
  EXPECT_EQ(r.status, 1) << r.error;
  EXPECT_EQ(r.output,
            "\n\xAD"
            "El driver del mouse no se encuentra instalado!\n");
  EXPECT_TRUE(g_modes.empty());
  EXPECT_EQ(text_row(pc::Machine::get(), 1),
            "\xAD"
            "El driver del mouse no se encuentra instalado!");
}

struct Seen {
  int mode = 0;
  std::string title, position, buttons;
  bool hand = false;  // the hand pointer with its hot spot at the reported position
};

TEST(Raton, FollowsTheScriptedMouseAndEndsWithBothButtons) {
  host::HeadlessOptions o;
  std::map<std::int64_t, Seen> seen;
  o.script
      .mouse(0, 100, 30, 0)     // before the program places the pointer
      .keys(5, {0x1E, 0x9E})    // any key leaves the greeting
      .mouse(12, 11, 7, 0)      // column 5, row 7
      .mouse(14, 639, 199, 1)   // bottom-right corner, left button
      .mouse(16, 638, 199, 2)   // right button
      .mouse(18, 638, 199, 4)   // middle alone: no state text
      .mouse(20, 900, -40, 0)   // beyond the range: kept in it
      .mouse(22, 300, 150, 3);  // both: the end
  std::string greeting;
  o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    Seen &s = seen[frame];
    s.mode = m.vga.mode();
    if (frame == 4) greeting = text_row(m, 1) + "|" + text_row(m, 3);
    if (s.mode != 0x13) return;
    s.title = graphics_text(pc_segment_a000, 1, 1, 40);
    s.position = graphics_text(pc_segment_a000, 1, 3, 10);
    s.buttons = graphics_text(pc_segment_a000, 1, 5, 35);
    const pc::PointerState p = m.mouse.pointer();
    const pc::Frame f = host::capture_frame(m, frame);
    s.hand = p.shown;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 16; ++col) {
        const int x = p.x + col, y = p.y + row;
        if (x >= 320 || y >= 200) continue;
        s.hand &= f.pixels[y * 320 + x] == pointer_pixel(m.vga.dac(), kManoPicture.rows[row][col],
                                                         pc_segment_a000[y * 320 + x]);
      }
  };
  const host::HeadlessResult r = host::run_headless(raton_watching_modes, o);
  ASSERT_EQ(r.status, 0) << r.error;

  EXPECT_EQ(r.output.rfind("\n\"Ejemplo de la utilizacion del mouse en modo 13h\""
                           "\n\nPresione cualquier tecla para continuar...",
                           0),
            0u);
  EXPECT_EQ(greeting,
            "\"Ejemplo de la utilizacion del mouse en modo 13h\"|"
            "Presione cualquier tecla para continuar...");
  for (std::int64_t f = 0; f < 5; ++f) EXPECT_EQ(seen[f].mode, 3) << "frame " << f;
  EXPECT_EQ(g_modes, (std::vector<int>{0x13, 3}));
  EXPECT_EQ(pc::Machine::get().vga.mode(), 3);

  const std::string pad = "                 ";
  struct Want {
    std::int64_t frame;
    const char *position, *buttons;
    int x, y;
  } wants[] = {
      {10, "(160,100) ", "Estado botones: Botones soltados  ", 160, 100},
      {12, "(5  ,7  ) ", "Estado botones: Botones soltados  ", 5, 7},
      {14, "(319,199) ", "Estado botones: Boton izq. pulsado", 319, 199},
      {16, "(319,199) ", "Estado botones: Boton der. pulsado", 319, 199},
      {18, "(319,199) ", "Estado botones: Boton der. pulsado", 319, 199},
      {20, "(319,0  ) ", "Estado botones: Botones soltados  ", 319, 0},
  };
  for (const Want &w : wants) {
    const Seen &s = seen[w.frame];
    EXPECT_EQ(s.mode, 0x13) << "frame " << w.frame;
    EXPECT_EQ(s.title, "Presione los dos botones para salir     ") << "frame " << w.frame;
    EXPECT_EQ(s.position, w.position) << "frame " << w.frame;
    EXPECT_EQ(s.buttons, std::string(w.buttons) + " ") << "frame " << w.frame;
    EXPECT_TRUE(s.hand) << "frame " << w.frame;
  }
  const std::string last_pass = "Presione los dos botones para salir(150,150)Estado botones: ";
  ASSERT_GE(r.output.size(), last_pass.size());
  EXPECT_EQ(r.output.substr(r.output.size() - last_pass.size()), last_pass);
}

}  // namespace
