/*
 * Draws the picture on the CPU and shows it in one of three ways: through a renderer's texture,
 * through memory shared with the X server, or through the window's surface. The constructor
 * chooses the way. For each picture, present() asks canvas() for pixels to draw into, lets the
 * scaler fill them, and hands the rows it reports to send(). canvas() also notices a new size and
 * sets redraw_, which asks the scaler for the whole picture. If shared memory fails later,
 * canvas() goes over to the window's surface for good.
 */
#include "window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

#include "window_manager.h"

namespace host {
namespace {

// The largest whole multiple of 320 x 240, up to 960 x 720, that leaves room on the desktop.
void initial_size(int &w, int &h) {
  int scale = 3;
  SDL_Rect usable;
  // A usable area of 1280 x 720 gives min(3, 2) = 2, so 640 x 480; on a tiny desktop the clamp
  // still gives 320 x 240, and when SDL cannot tell, the scale stays 3.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::clamp(std::min((usable.w - 32) / 320, (usable.h - 64) / 240), 1, 3);
  w = 320 * scale;
  h = 240 * scale;
}

// SDL's software renderer would only copy a texture into the window's surface: drawing into
// that surface ourselves saves the copy and sends only the rows that changed.
bool software_requested() {
  const char *driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && std::strcmp(driver, "software") == 0;
}

// Both formats keep red, green and blue in the low 24 bits of a 32-bit pixel, the layout of the
// picture's own colours, so the scaler can draw straight into such a surface.
bool takes_our_pixels(const SDL_Surface *s) {
  return s->format->format == SDL_PIXELFORMAT_RGB888 ||
         s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// Each way of drawing that works returns early. Reaching the end means none did: the error is kept
// and the window destroyed, so that window() is null.
Window::Window(const char *title, Look look) : look_(look) {
  int w, h;
  initial_size(w, h);
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo refuses a struct whose version is not filled in.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
    display_ = info.info.x11.display;
  if (software_requested()) {
    if (display_ && (shm_ = ShmSurface::open(display_, info.info.x11.window))) return;
    if (SDL_GetWindowSurface(window_)) return;
  } else if ((renderer_ = SDL_CreateRenderer(window_, -1, 0))) {
    return;
  }
  error_ = SDL_GetError();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
}

Window::~Window() {
  shm_.reset();  // its connection draws into the window
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

int Window::display_fd() const {
  return display_ ? ConnectionNumber(display_) : -1;
}

bool Window::events_queued() const {
  // QueuedAlready counts only events Xlib already holds and neither reads the connection nor
  // flushes it, so this cannot block.
  return display_ && XEventsQueued(display_, QueuedAlready) > 0;
}

void Window::set_look(Look look) {
  look_ = look;
  redraw_ = true;
}

// Worked out from the window's size instead of taken from where_: on a high-density display the
// canvas has more pixels than the window has coordinates.
Rect Window::picture_in_window() const {
  int w, h;
  SDL_GetWindowSize(window_, &w, &h);
  return picture_rect(w, h, src_w_, src_h_, look_);
}

// Sets surface_ only when the window's surface is in use. On false there is nothing to draw on,
// and present() returns before it clears redraw_, so a full draw that is due stays due.
bool Window::canvas(Canvas &c) {
  int w = 0, h = 0;
  surface_ = nullptr;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else if (shm_) {
    SDL_GetWindowSize(window_, &w, &h);
  } else {
    // Fetched anew for each picture, because SDL drops the old surface when the window is resized.
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return false;
    w = surface_->w;
    h = surface_->h;
  }
  if (w <= 0 || h <= 0) return false;
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    redraw_ = true;
    if (renderer_) {
      // The texture matches the output pixel for pixel, so a new size needs a new one.
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (!texture_) return false;
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
  }
  if (shm_) {
    if (shm_->canvas(w, h, c)) return true;
    shm_.reset();  // out of shared memory: the window's surface from now on
    // No real width is 0, so the call below sees a new size and sets redraw_; with shm_ gone it
    // cannot come back here.
    width_ = 0;
    return canvas(c);
  }
  if (surface_ && takes_our_pixels(surface_)) {
    // A Canvas counts its pitch in pixels, SDL in bytes.
    c = Canvas{static_cast<std::uint32_t *>(surface_->pixels), w, h, surface_->pitch / 4};
  } else {
    // For a renderer, or a surface of another format: send() copies the rows on from here.
    buffer_.resize(static_cast<std::size_t>(w) * h);
    c = Canvas{buffer_.data(), w, h, w};
  }
  return true;
}

void Window::present(const IndexedPicture &p) {
  src_w_ = p.width;
  src_h_ = p.height;
  Canvas c;
  if (!canvas(c)) return;
  if (surface_ && SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  where_ = picture_rect(c.width, c.height, p.width, p.height, look_);
  const auto &spans = scaler_.draw(p, c, where_, look_, redraw_);
  if (surface_ && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  redraw_ = false;
  // picture() reads the pixels back from here.
  canvas_ = c;
  send(spans, c);
}

void Window::send(const std::vector<std::pair<int, int>> &spans, const Canvas &c) {
  if (spans.empty()) return;
  if (shm_) {
    shm_->send(spans);
    return;
  }
  if (renderer_) {
    for (const auto &[first, last] : spans) {
      // A span is a half-open range of rows: {10, 14} is 4 rows from row 10.
      const SDL_Rect r{0, first, c.width, last - first};
      SDL_UpdateTexture(texture_, &r, c.pixels + static_cast<std::size_t>(first) * c.pitch,
                        c.pitch * 4);
    }
    // The whole texture is copied even when few rows changed, since SDL does not keep the back
    // buffer's contents after a present.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return;
  }
  std::vector<SDL_Rect> rects;
  for (const auto &[first, last] : spans) {
    if (c.pixels == buffer_.data())  // a window surface of another pixel format
      SDL_ConvertPixels(c.width, last - first, SDL_PIXELFORMAT_ARGB8888,
                        c.pixels + static_cast<std::size_t>(first) * c.pitch, c.pitch * 4,
                        surface_->format->format,
                        static_cast<std::uint8_t *>(surface_->pixels) + first * surface_->pitch,
                        surface_->pitch);
    rects.push_back(SDL_Rect{0, first, c.width, last - first});
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

// Copies the picture without its bars out of the last canvas and sets every alpha byte to opaque.
// Before the first present where_ is empty, and so is the frame.
pc::Frame Window::picture() const {
  pc::Frame f;
  if (where_.w <= 0 || !canvas_.pixels) return f;
  const std::uint32_t *px = canvas_.pixels;
  const int pitch = canvas_.pitch;
  f.width = where_.w;
  f.height = where_.h;
  f.pixels.resize(static_cast<std::size_t>(f.width) * f.height);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      f.pixels[y * f.width + x] = 0xFF000000u | px[(where_.y + y) * pitch + where_.x + x];
  return f;
}

// Leaves whichever fullscreen is on, the one made by hand or SDL's; otherwise it enters SDL's when
// a window manager runs and makes its own when none does.
void Window::toggle_fullscreen() {
  redraw_ = true;
  if (own_fullscreen_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    own_fullscreen_ = false;
    return;
  }
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Testing `full` first lets SDL's fullscreen be left even if the window manager has gone
  // meanwhile.
  if (full || has_window_manager(window_)) {
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display;
  // The display index is negative on failure; the first display is used then.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  // Saved before the window is moved, for the next toggle to put back.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  own_fullscreen_ = true;
}

}  // namespace host
