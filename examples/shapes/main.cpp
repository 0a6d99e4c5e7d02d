/*
 * Hands shapes_main to desktop_run and returns its result as exit status.
 */
#include "examples/shapes/shapes.h"
#include "host/desktop/desktop.h"

int main() {
  return desktop_run("shapes", shapes_main);
}
