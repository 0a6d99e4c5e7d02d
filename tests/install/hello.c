/*
 * Draws one pixel in mode 13h, waits for a key, restores text mode.
 */
#include <host/desktop/desktop.h>
#include <pc/console.h>
#include <vga/vga.h>

static int hello(void) {
  SetMode(0x13);
  PutPixel(160, 100, 15, DIR_VGA);
  getch();
  SetMode(3);
  return 0;
}

int main(void) { return desktop_run("hello", hello); }
