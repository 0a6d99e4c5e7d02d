// The X errors the host lives through. Xlib's own answer to any error is exit(), which destroys
// the PC's statics under the program's thread.
#pragma once

namespace host {

// From now on, on X11: a lost connection to the X server prints one line naming `title` and
// ends the process at once with DESKTOP_WINDOW_CLOSED, as closing the window does; a BadWindow
// on X_SendEvent is ignored: SDL sends its wake-up event to the window on a connection of its
// own, which the server may take after the window is destroyed at the end. Other errors go to
// the handler SDL set. Nothing happens on other video drivers.
void handle_x11_errors(const char *title);

}  // namespace host
