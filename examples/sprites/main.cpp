/*
 * Hands sprites_main to desktop_run and returns its result as exit status.
 */
#include "examples/sprites/sprites.h"
#include "host/desktop/desktop.h"

int main() {
  return desktop_run("sprites", sprites_main);
}
