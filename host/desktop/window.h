// The SDL window that shows the PC's display: the picture scaled to fill it in 4:3, with a
// whole-number pre-scale and a linear filter after it, letterboxed in black.
#pragma once

#include <SDL.h>

#include "pc/compose.h"
#include "view.h"

namespace host {

class Window {
 public:
  // Null window() when SDL cannot make one; error() says why.
  explicit Window(const char *title);
  ~Window();
  Window(const Window &) = delete;
  Window &operator=(const Window &) = delete;

  SDL_Window *window() const { return window_; }
  const char *error() const { return error_; }
  void present(const pc::Frame &f);
  // Presents f and returns the scaled picture as the window shows it (no bars); an empty
  // frame when the renderer cannot be read back.
  pc::Frame present_and_read(const pc::Frame &f);
  void toggle_fullscreen();
  // The picture's place in window coordinates (what mouse events use).
  Rect picture_in_window() const;

 private:
  bool ensure_textures(int src_w, int src_h, const Rect &dest);
  // Draws f into the back buffer; false when there is nothing to present.
  bool draw(const pc::Frame &f, Rect &dest);

  SDL_Window *window_ = nullptr;
  SDL_Renderer *renderer_ = nullptr;
  SDL_Texture *source_ = nullptr, *scaled_ = nullptr;
  int src_w_ = 0, src_h_ = 0, scaled_w_ = 0, scaled_h_ = 0;
  const char *error_ = nullptr;
};

}  // namespace host
