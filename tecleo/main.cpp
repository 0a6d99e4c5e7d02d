/*
 * Runs the keyboard demo under the desktop host and returns desktop_run's result as the exit
 * status.
 */
#include "host/desktop/desktop.h"
#include "tecleo/tecleo.h"

int main() {
  return desktop_run("tecleo", tecleo_main);
}
