// The picture scaled into the window's pixels in one pass from the palette indices: each window
// column and row is a copy of one screen column or row, or a blend of two neighbours, from maps
// made once per layout, and each window pixel is written once. Only the window rows that read
// changed screen rows are redrawn; new colours redraw only the pixels that show them.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/gif/indexed.h"
#include "view.h"

namespace host {

// One window column or row: screen index `a`, blended with `a + 1` by weight/256 when weight > 0.
struct Tap {
  int a = 0, weight = 0;
};

// `n` output pixels from `src` screen pixels. The 4:3 look emulates a whole-number enlargement
// followed by a linear filter (sharp, even rows); the square look takes the nearest pixel.
std::vector<Tap> axis_map(int src, int n, Look look);

// Rows of pixels 0xFFRRGGBB, `pitch` pixels apart.
struct Canvas {
  std::uint32_t *pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// A set of palette entries.
using ColourSet = std::array<std::uint64_t, 4>;

class Scaler {
 public:
  // Draws p into the canvas at `where`; everything when `all` (the bars black too), else only
  // what differs from the picture drawn last. Returns the spans of canvas rows touched,
  // [first, last) each, none when nothing changed.
  const std::vector<std::pair<int, int>> &draw(const IndexedPicture &p, const Canvas &c,
                                               const Rect &where, Look look, bool all);

 private:
  void layout(const IndexedPicture &p, const Rect &where, Look look);
  static void fill_bars(const Canvas &c, const Rect &where);
  std::uint32_t *row(const Canvas &c, int r) const;  // window row r of the picture
  // Window row r from the indices; with `only`, just the pixels that show those colours.
  void draw_row(const IndexedPicture &p, int r, std::uint32_t *out, const ColourSet *only);
  // Screen row s through the palette at the screen's width, never in place of row `keep`.
  const std::uint32_t *screen_row(const IndexedPicture &p, int s, int keep);
  // Screen row s through the palette, across the window's columns.
  void columns(const IndexedPicture &p, int s, std::uint32_t *out);

  Rect where_{};
  Look look_ = Look::kFourThirds;
  int src_w_ = 0, src_h_ = 0;
  int repeat_by_ = 0;  // every column a copy, each screen column this many times; else 0
  std::vector<Tap> columns_, rows_;
  std::vector<int> first_use_, last_use_;  // window rows that read each screen row
  bool laid_out_ = false;
  IndexedPicture last_;                // the picture drawn last
  std::vector<std::uint16_t> counts_;  // pixels of each colour in each screen row of last_
  std::vector<bool> counted_;          // rows whose counts are up to date
  // The columns of a row partly redrawn that show new colours.
  std::vector<std::vector<std::uint16_t>> hits_;
  std::vector<std::uint8_t> changed_;         // the colours that differ from last_'s
  std::vector<std::uint32_t> a_, b_, mixed_;  // scratch rows
  // The last two screen rows through the palette at the screen's width, and which they are.
  std::array<std::vector<std::uint32_t>, 2> kept_rows_;
  std::array<int, 2> kept_{-1, -1};
  bool stream_ = false;  // rows written past the cache
  std::vector<std::uint8_t> row_changed_;
  std::vector<std::pair<int, int>> spans_;
};

}  // namespace host
