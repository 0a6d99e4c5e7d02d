// Where the picture lies in the window, and window pixels back to screen pixels.
#pragma once

namespace host {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect &) const = default;
};

// kFourThirds fills the window in the monitor's 4:3 shape; kSquare shows square pixels at the
// largest whole multiple of the screen's size that fits.
enum class Look { kFourThirds, kSquare };

// The largest 4:3 rectangle centred in an output of w x h pixels; the rest is black bars.
Rect fit_4_3(int w, int h);
// The picture of a src_w x src_h screen in a w x h output, centred, in the look asked for.
Rect picture_rect(int w, int h, int src_w, int src_h, Look look);
// The whole-number factor that first scales `src` pixels to at least `dest`, before the
// linear filter takes it to exactly `dest`: sharp pixels without uneven rows.
int prescale_factor(int src, int dest);
// The screen pixel (0 to size - 1) that output pixel p shows, through pixel centres, along
// one axis of a picture placed at `origin` with `extent` output pixels.
int to_screen(double p, int origin, int extent, int size);

}  // namespace host
