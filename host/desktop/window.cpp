#include "window.h"

#include <algorithm>

namespace host {
namespace {

// The largest whole multiple of 320 x 240, up to 960 x 720, that leaves room on the desktop.
void initial_size(int &w, int &h) {
  int scale = 3;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::clamp(std::min((usable.w - 32) / 320, (usable.h - 64) / 240), 1, 3);
  w = 320 * scale;
  h = 240 * scale;
}

}  // namespace

Window::Window(const char *title) {
  int w, h;
  initial_size(w, h);
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    error_ = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
}

Window::~Window() {
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (source_) SDL_DestroyTexture(source_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Rect Window::picture_in_window() const {
  int w, h;
  SDL_GetWindowSize(window_, &w, &h);
  return fit_4_3(w, h);
}

bool Window::ensure_textures(int src_w, int src_h, const Rect &dest) {
  if (!source_ || src_w != src_w_ || src_h != src_h_) {
    if (source_) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                src_w, src_h);
    if (!source_) return false;
    SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    src_w_ = src_w;
    src_h_ = src_h;
  }
  const int sw = src_w * prescale_factor(src_w, dest.w);
  const int sh = src_h * prescale_factor(src_h, dest.h);
  if (SDL_RenderTargetSupported(renderer_) && (!scaled_ || sw != scaled_w_ || sh != scaled_h_)) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, sw, sh);
    if (scaled_) {
      SDL_SetTextureBlendMode(scaled_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    }
    scaled_w_ = sw;
    scaled_h_ = sh;
  }
  return true;
}

bool Window::draw(const pc::Frame &f, Rect &dest) {
  int out_w, out_h;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  dest = fit_4_3(out_w, out_h);
  if (!ensure_textures(f.width, f.height, dest)) return false;
  SDL_UpdateTexture(source_, nullptr, f.pixels.data(), f.width * 4);
  const SDL_Rect to{dest.x, dest.y, dest.w, dest.h};
  if (scaled_) {
    SDL_SetRenderTarget(renderer_, scaled_);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, scaled_ ? scaled_ : source_, nullptr, &to);
  return true;
}

void Window::present(const pc::Frame &f) {
  Rect dest;
  if (draw(f, dest)) SDL_RenderPresent(renderer_);
}

pc::Frame Window::present_and_read(const pc::Frame &f) {
  Rect dest;
  pc::Frame out;
  if (!draw(f, dest)) return out;
  // The back buffer is read before presenting: after it, its contents are undefined.
  out.pixels.resize(static_cast<std::size_t>(dest.w) * dest.h);
  const SDL_Rect from{dest.x, dest.y, dest.w, dest.h};
  if (SDL_RenderReadPixels(renderer_, &from, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                           dest.w * 4) == 0) {
    out.width = dest.w;
    out.height = dest.h;
  } else {
    out.pixels.clear();
  }
  SDL_RenderPresent(renderer_);
  return out;
}

}  // namespace host
