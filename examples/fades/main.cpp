/*
 * Hands fades_main to desktop_run and returns its result as exit status.
 */
#include "examples/fades/fades.h"
#include "host/desktop/desktop.h"

int main() {
  return desktop_run("fades", fades_main);
}
