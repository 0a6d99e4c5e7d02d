/*
 * Installs handlers for a lost X connection and for X protocol errors.
 */
#include "x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>

#include "desktop.h"

namespace host {
namespace {

const char *lost_title = "";
XErrorHandler xlib_handler = nullptr;

int display_lost(Display *) {
  std::fprintf(stderr, "%s: the display went away\n", lost_title);
  // _Exit runs no destructors and need not flush stdio, so that is done first.
  std::fflush(nullptr);
  std::_Exit(DESKTOP_WINDOW_CLOSED);
}

int x11_error(Display *display, XErrorEvent *e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  return xlib_handler ? xlib_handler(display, e) : 0;
}

}  // namespace

void handle_x11_errors(const char *title) {
  lost_title = title;
  XSetIOErrorHandler(display_lost);
  // Saved only once: a second call could store x11_error as its own successor, and it would call
  // itself without end.
  if (!xlib_handler) xlib_handler = XSetErrorHandler(x11_error);
}

}  // namespace host
