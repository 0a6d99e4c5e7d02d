/* The web host: runs a program of the emulated PC in a browser page, on a canvas, with the
   page's keyboard and mouse and the browser's clock. */
#ifndef HOST_WEB_WEB_H
#define HOST_WEB_WEB_H

#ifdef __cplusplus
extern "C" {
#endif

/* Runs `program` on the emulated PC, shown in the page's canvas, and returns its status, which
   the page also shows. `title` names the program in the browser's console. */
int web_run(const char *title, int (*program)(void));

#ifdef __cplusplus
}
#endif

#endif
