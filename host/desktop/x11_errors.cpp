#include "x11_errors.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop.h"

namespace host {
namespace {

const char *lost_title = "";
XErrorHandler sdl_handler = nullptr;

int display_lost(Display *) {
  std::fprintf(stderr, "%s: the display went away\n", lost_title);
  std::fflush(nullptr);
  std::_Exit(DESKTOP_WINDOW_CLOSED);
}

int x11_error(Display *display, XErrorEvent *e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  return sdl_handler ? sdl_handler(display, e) : 0;
}

}  // namespace

void handle_x11_errors(const char *title) {
  const char *driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  lost_title = title;
  XSetIOErrorHandler(display_lost);
  sdl_handler = XSetErrorHandler(x11_error);
}

}  // namespace host
