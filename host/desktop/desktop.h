/* The desktop host: runs a program of the emulated PC in a real window, with the real keyboard
   and mouse and the real clock. */
#ifndef HOST_DESKTOP_DESKTOP_H
#define HOST_DESKTOP_DESKTOP_H

#ifdef __cplusplus
extern "C" {
#endif

/* Exit statuses of the host itself, beside whatever the program returns. */
enum {
  DESKTOP_WINDOW_CLOSED = 3, /* the user closed the window: the program ends at once */
  DESKTOP_NO_DISPLAY = 4     /* no X11 or Wayland display to open a window on */
};

/* Opens a window titled `title`, runs `program` on the emulated PC and returns its status. */
int desktop_run(const char *title, int (*program)(void));

#ifdef __cplusplus
}
#endif

#endif
