// The project's programs start through desktop_run; built for the web, that entry opens the page.
#include "host/desktop/desktop.h"
#include "web.h"

extern "C" int desktop_run(const char *title, int (*program)(void)) {
  return web_run(title, program);
}
