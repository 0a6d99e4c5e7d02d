// The X errors the host lives through. Xlib's own answer to any error is exit(), which destroys
// the PC's statics under the program's thread.
#pragma once

namespace host {

// From now on: a lost connection to the X server prints one line naming `title` and ends the
// process at once with DESKTOP_WINDOW_CLOSED, as closing the window does; a BadWindow on
// X_SendEvent is ignored: SDL sends its wake-up event to the window on a connection of its own,
// which the server may take after the window is destroyed, its error reported as SDL_Quit
// closes that connection. Called before SDL_Init, whose handler then chains to this one and
// gives it back at SDL_Quit. Other errors go to Xlib's own handler.
void handle_x11_errors(const char *title);

}  // namespace host
