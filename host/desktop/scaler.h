// The picture scaled into the window's pixels in one pass from the palette indices: each window
// column and row is a copy of one screen column or row, or a blend of two neighbours, from maps
// made once per layout. Only the window rows that changed screen rows touch are redrawn.
#pragma once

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

class Scaler {
 public:
  // Draws p into the canvas at `where`; everything when `all` (the bars black too), else only
  // the rows that differ from the picture drawn last. Returns the spans of canvas rows touched,
  // [first, last) each, none when nothing changed.
  const std::vector<std::pair<int, int>> &draw(const IndexedPicture &p, const Canvas &c,
                                               const Rect &where, Look look, bool all);

 private:
  void layout(const IndexedPicture &p, const Rect &where, Look look);
  void expand(const IndexedPicture &p, int row, std::uint32_t *out) const;
  static void fill_bars(const Canvas &c, const Rect &where);
  std::uint32_t *row(const Canvas &c, int r) const;  // window row r of the picture
  std::uint32_t *line(const Canvas &c, int s);       // screen row s, expanded

  Rect where_{};
  Look look_ = Look::kFourThirds;
  int src_w_ = 0, src_h_ = 0;
  bool repeat_ = false;  // every column a copy, each screen column `repeat_by_` times
  int repeat_by_ = 0;
  std::vector<Tap> columns_, rows_;
  std::vector<int> first_use_, last_use_;  // window rows that read each screen row
  // Each screen row expanded to the picture's width lives in the first window row that copies
  // it; only a screen row that no window row copies has its own line here.
  std::vector<int> copy_row_;
  std::vector<std::uint32_t> lines_;
  bool laid_out_ = false;
  IndexedPicture last_;  // the picture drawn last
  std::vector<bool> redo_;
  std::vector<std::pair<int, int>> spans_;
};

}  // namespace host
