/*
 * Hands cycling_main to desktop_run and returns its result as exit status.
 */
#include "examples/cycling/cycling.h"
#include "host/desktop/desktop.h"

int main() {
  return desktop_run("cycling", cycling_main);
}
