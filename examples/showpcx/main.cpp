/*
 * Hands showpcx_main to desktop_run and returns its result as exit status.
 */
#include "examples/showpcx/showpcx.h"
#include "host/desktop/desktop.h"

int main() {
  return desktop_run("showpcx", showpcx_main);
}
