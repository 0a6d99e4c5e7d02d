/* The public headers compile as C and link from C. */
#include "host/desktop/desktop.h"
#include "pc/console.h"
#include "pc/interrupts.h"
#include "pc/ports.h"
#include "vga/vga.h"

int c_client_fills_and_reads(void);

int c_client_fills_and_reads(void) {
  t_pvirtual buf = 0;
  if (!SetPVirtual(&buf)) return -1;
  PutPixel(319, 199, 200, buf);
  int got = GetPixel(319, 199, buf);
  FreePVirtual(&buf);
  return got;
}
