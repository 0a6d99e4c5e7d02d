// The X server going away while the program runs: Xlib's own answer is exit(), which destroys
// the PC's statics under the program's thread. The host ends at once instead, as when the
// window is closed.
#pragma once

namespace host {

// From now on, a lost X11 connection prints one line naming `title` and ends the process with
// DESKTOP_WINDOW_CLOSED, running no destructors. Nothing happens on other video drivers.
void end_when_display_lost(const char *title);

}  // namespace host
