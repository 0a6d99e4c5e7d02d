// Whether a window manager runs on the window's X display: without one, nobody acts on SDL's
// request for fullscreen, so the host resizes the window itself.
#pragma once

#include <SDL.h>

namespace host {

// False only for an X11 window with no EWMH window manager; true elsewhere (Wayland, others).
bool has_window_manager(SDL_Window *window);

}  // namespace host
