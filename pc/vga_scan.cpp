/*
 * Turns plane memory into rows of palette indices, one byte per pixel. scan finds where a row's
 * address counter starts and which pan applies, scan_row walks the counter along the row, and
 * address_of maps a counter value to a plane address. The bulk copies in scan_row cover the common
 * layouts, and its last loop finishes whatever pixels they leave.
 */
#include "vga_scan.h"

#include <cstring>

namespace pc {
namespace {

std::uint16_t address_of(const ScanGeometry &g, std::uint32_t counter) {
  switch (g.scale) {
    case 4:
      return static_cast<std::uint16_t>(counter << 2);
    case 2:
      // Bit 15 or 13 comes back as address bit 0: without word_wrap15, counter 2000h gives 4000h |
      // 1 = 4001h.
      return static_cast<std::uint16_t>(counter << 1 | (counter >> (g.word_wrap15 ? 15 : 13) & 1));
    default:
      return static_cast<std::uint16_t>(counter);
  }
}

void scan_row(const ScanGeometry &g, const VgaMemory &m, std::uint32_t counter, int pan,
              std::uint8_t *out) {
  // Groups of four before the pan's pixels, then the row from there.
  int x = 0;
  std::uint32_t c = counter;
  if (pan) {
    const std::uint16_t a = address_of(g, c++);
    // A pan of 2 takes planes 2 and 3 of the first group; the counter has already moved on to the
    // next.
    for (int p = pan; p < 4 && x < g.width; ++p) out[x++] = m.at(p, a);
  }
  if (m.plain() && g.scale == 4) {
    const std::uint8_t *w = m.window();
    for (; x + 4 <= g.width; x += 4)  // a doubleword never crosses the segment's end
      std::memcpy(out + x, w + static_cast<std::uint16_t>(c++ << 2), 4);
  } else if (!m.plain() && g.scale == 1) {
    // Byte mode, as Mode X runs: each plane's bytes of the row lie side by side.
    const int groups = (g.width - x) / 4;
    const std::uint32_t a = c & 0xFFFF;
    // A row that would run past 64 KiB is left to the last loop, where address_of wraps the
    // counter to 16 bits.
    if (a + static_cast<std::uint32_t>(groups) <= 65536) {
      const std::uint8_t *p0 = m.plane(0).data() + a, *p1 = m.plane(1).data() + a,
                         *p2 = m.plane(2).data() + a, *p3 = m.plane(3).data() + a;
      std::uint8_t *o = out + x;
      for (int k = 0; k < groups; ++k) {
        const std::uint32_t four = std::uint32_t{p0[k]} | std::uint32_t{p1[k]} << 8 |
                                   std::uint32_t{p2[k]} << 16 | std::uint32_t{p3[k]} << 24;
        std::memcpy(o + 4 * k, &four, 4);
      }
      x += 4 * groups;
      c += static_cast<std::uint32_t>(groups);
    }
  } else if (!m.plain()) {
    const std::uint8_t *p0 = m.plane(0).data(), *p1 = m.plane(1).data(), *p2 = m.plane(2).data(),
                       *p3 = m.plane(3).data();
    for (; x + 4 <= g.width; x += 4) {
      const std::uint16_t a = address_of(g, c++);
      out[x] = p0[a], out[x + 1] = p1[a], out[x + 2] = p2[a], out[x + 3] = p3[a];
    }
  }
  for (; x < g.width; c++) {
    const std::uint16_t a = address_of(g, c);
    for (int p = 0; p < 4 && x < g.width; ++p) out[x++] = m.at(p, a);
  }
}

}  // namespace

void scan(const ScanGeometry &g, const VgaMemory &m, std::uint8_t *out) {
  for (int row = 0; row < g.height; ++row) {
    const int line = row * g.repeat;  // the first scan line of the row
    std::uint32_t counter;
    int pan = g.pan;
    if (line > g.line_compare) {
      counter = static_cast<std::uint32_t>((line - g.line_compare - 1) / g.repeat) * g.stride;
      if (!g.pan_split) pan = 0;
    } else {
      counter = g.start + static_cast<std::uint32_t>(row) * g.stride;
    }
    scan_row(g, m, counter, pan, out + static_cast<std::size_t>(row) * g.width);
  }
}

}  // namespace pc
