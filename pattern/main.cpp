/*
 * Hands pattern_main to the desktop host and returns the resulting status.
 */
#include "host/desktop/desktop.h"
#include "pattern/pattern.h"

int main() {
  return desktop_run("pattern", pattern_main);
}
