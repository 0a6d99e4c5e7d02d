// The SDL window that shows the PC's display, scaled on the CPU by the Scaler. Without a GPU the
// pixels go straight into memory shared with the X server, or into the window's own surface,
// and only the rows that changed are sent; with one, through a texture of the window's size.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "host/gif/indexed.h"
#include "pc/compose.h"
#include "scaler.h"
#include "shm_surface.h"
#include "view.h"

struct _XDisplay;  // Xlib's Display

namespace host {

class Window {
 public:
  // Null window() when SDL cannot make one; error() says why.
  Window(const char *title, Look look);
  ~Window();
  Window(const Window &) = delete;
  Window &operator=(const Window &) = delete;

  SDL_Window *window() const { return window_; }
  // The X server connection's descriptor, to poll; -1 on other displays.
  int display_fd() const;
  // Events read off that connection and not yet taken by SDL.
  bool events_queued() const;
  const char *error() const { return error_; }
  // Shows p; only what changed since the last picture unless redraw() was called since.
  void present(const IndexedPicture &p);
  // The window's contents are lost or its size changed: the next present draws everything.
  void redraw() { redraw_ = true; }
  // The picture as the window shows it (no bars), as of the last present.
  pc::Frame picture() const;
  void toggle_fullscreen();
  Look look() const { return look_; }
  void set_look(Look look);
  // The picture's place in window coordinates (what mouse events use).
  Rect picture_in_window() const;

 private:
  bool canvas(Canvas &c);
  void send(const std::vector<std::pair<int, int>> &spans, const Canvas &c);

  SDL_Window *window_ = nullptr;
  ::_XDisplay *display_ = nullptr;    // on X11
  SDL_Renderer *renderer_ = nullptr;  // only with a GPU
  SDL_Texture *texture_ = nullptr;
  std::unique_ptr<ShmSurface> shm_;    // the pixels shared with a local X server
  SDL_Surface *surface_ = nullptr;     // the window's, when it takes our pixels as they are
  std::vector<std::uint32_t> buffer_;  // otherwise the picture is drawn here
  Canvas canvas_;                      // where the last picture was drawn
  int width_ = 0, height_ = 0;         // of the canvas
  int src_w_ = 320, src_h_ = 200;      // of the last picture
  Look look_;
  bool redraw_ = true;
  Rect where_{};
  Scaler scaler_;
  const char *error_ = nullptr;
  // Without a window manager SDL's fullscreen leaves the window as it was while it draws for
  // the whole display; the window is then resized by hand and put back as it was.
  bool own_fullscreen_ = false;
  SDL_Rect windowed_{};
};

}  // namespace host
