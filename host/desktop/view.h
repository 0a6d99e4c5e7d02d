// Where the 4:3 picture lies in the window, and window pixels back to screen pixels.
#pragma once

namespace host {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 rectangle centred in an output of w x h pixels; the rest is black bars.
Rect fit_4_3(int w, int h);
// The whole-number factor that first scales `src` pixels to at least `dest`, before the
// linear filter takes it to exactly `dest`: sharp pixels without uneven rows.
int prescale_factor(int src, int dest);
// The screen pixel (0 to size - 1) that output pixel p shows, through pixel centres, along
// one axis of a picture placed at `origin` with `extent` output pixels.
int to_screen(double p, int origin, int extent, int size);

}  // namespace host
