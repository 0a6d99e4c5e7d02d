/*
 * Places the picture inside an output with integer arithmetic and maps an output position back to
 * a picture pixel, keeping no state.
 */
#include "view.h"

#include <algorithm>
#include <cmath>

namespace host {

Rect fit_4_3(int w, int h) {
  Rect r;
  if (w * 3 > h * 4) {
    r.h = h;
    r.w = h * 4 / 3;
  } else {
    r.w = w;
    r.h = w * 3 / 4;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

Rect picture_rect(int w, int h, int src_w, int src_h, Look look) {
  if (look == Look::kFourThirds) return fit_4_3(w, h);
  // A 320 x 200 screen in 1000 x 700 gives min(3, 3) = 3: 960 x 600 at (20, 50).
  const int k = std::min(w / src_w, h / src_h);
  if (k < 1) {  // smaller than the screen: as large as fits in its own shape
    Rect r;
    r.w = std::min(w, h * src_w / src_h);
    r.h = r.w * src_h / src_w;
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
  }
  return Rect{(w - src_w * k) / 2, (h - src_h * k) / 2, src_w * k, src_h * k};
}

int prescale_factor(int src, int dest) {
  // Rounds up: 200 rows to 720 give 919 / 200 = 4.
  return std::max(1, (dest + src - 1) / src);
}

int to_screen(double p, int origin, int extent, int size) {
  if (extent <= 0) return 0;
  const int s = static_cast<int>(std::floor((p + 0.5 - origin) * size / extent));
  // Positions on the bars land on the nearest edge pixel.
  return std::clamp(s, 0, size - 1);
}

}  // namespace host
