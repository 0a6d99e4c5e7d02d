// The window's pixels in memory shared with a local X server, sent on a connection of their
// own. SDL's window surface waits for the server's answer to every update (XSync): here an
// update is sent and the thread goes on; the server's note that it has read the pixels is
// looked for only before they are drawn again, by when it has long arrived.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "scaler.h"

struct _XDisplay;  // Xlib's Display
struct _XGC;
struct _XImage;

namespace host {

class ShmSurface {
 public:
  // For X window `window` on the server of `display`; null when that server shares no memory
  // with this process or its window's pixels are not 32-bit 0xRRGGBB.
  static std::unique_ptr<ShmSurface> open(::_XDisplay *display, unsigned long window);
  ~ShmSurface();
  ShmSurface(const ShmSurface &) = delete;
  ShmSurface &operator=(const ShmSurface &) = delete;

  // Pixels of w x h, as drawn last when the size is the same; false when none can be had.
  bool canvas(int w, int h, Canvas &c);
  // Window rows [first, last) of each span to the window.
  void send(const std::vector<std::pair<int, int>> &spans);

 private:
  ShmSurface(::_XDisplay *display, unsigned long window);
  bool make(int w, int h);
  void release();
  void wait_read();  // until the server has read everything sent

  ::_XDisplay *display_;  // a connection of this surface's own
  unsigned long window_;
  void *visual_ = nullptr;  // the window's Visual
  int depth_ = 0;
  ::_XGC *gc_ = nullptr;
  ::_XImage *image_ = nullptr;
  struct Segment;
  std::unique_ptr<Segment> segment_;  // the memory, attached here and by the server
  int completion_ = 0;                // the event type of the server's notes
  int unread_ = 0;                    // updates sent and not yet noted read
};

}  // namespace host
