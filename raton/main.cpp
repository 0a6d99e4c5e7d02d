/*
 * Runs the mouse demo under the desktop host and returns desktop_run's result as the exit status.
 */
#include "host/desktop/desktop.h"
#include "raton/raton.h"

int main() {
  return desktop_run("raton", raton_main);
}
