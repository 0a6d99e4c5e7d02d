/*
 * Puts a handler in place of Xlib's fatal I/O one, so that a broken X connection ends the process
 * with a message and a fixed status.
 */
#include "display_lost.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop.h"

namespace host {
namespace {

const char *lost_title = "";

int display_lost(Display *) {
  std::fprintf(stderr, "%s: the display went away\n", lost_title);
  // _Exit() need not flush stdio buffers, so all output streams are flushed here.
  std::fflush(nullptr);
  std::_Exit(DESKTOP_WINDOW_CLOSED);
}

}  // namespace

void end_when_display_lost(const char *title) {
  const char *driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  lost_title = title;
  XSetIOErrorHandler(display_lost);
}

}  // namespace host
