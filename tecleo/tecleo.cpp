#include "tecleo/tecleo.h"

#include <cstdio>

#include "pc/console.h"
#include "teclado/teclado.h"
#include "vga/vga.h"

namespace {

// Scan codes of the keys the demo polls.
constexpr int kEsc = 0x01, kOne = 0x02, kTwo = 0x03, kEnter = 0x1C;
constexpr int kUp = 0x48, kLeft = 0x4B, kRight = 0x4D, kDown = 0x50;

}  // namespace

int tecleo_main(void) {
  int16_t x = 160, y = 100, con_linea = 0;

  clrscr();
  std::printf("\n\"Ejemplo del uso del teclado\"\n");
  std::printf("\nPara mover el punto o linea utilice los cursores");
  std::printf("\n\nSi presiona:\n\n");
  std::printf("\t'1': Con linea\n\t'2': Solo un punto\n\tEnter: Borra la pantalla\n\tEsc: Salir");
  std::printf("\n\nPresione cualquier tecla para continuar...");
  getch();

  InstalaTeclado();
  SetMode(0x13);
  // One pass per displayed frame; each entry is read where it is used, Esc last, so the pass
  // that sees Esc still moves and draws.
  while (true) {
    WaitRetrace();
    if (con_linea == 0) PutPixel(x, y, 0, DIR_VGA);
    if (tecla[kUp]) --y;
    if (tecla[kDown]) ++y;
    if (tecla[kRight]) ++x;
    if (tecla[kLeft]) --x;
    if (tecla[kOne]) con_linea = 1;
    if (tecla[kTwo]) con_linea = 0;
    if (tecla[kEnter]) Cls(0, DIR_VGA);
    if (x < 0) x = 0;
    if (x > 319) x = 319;
    if (y < 0) y = 0;
    if (y > 199) y = 199;
    PutPixel(x, y, 15, DIR_VGA);
    if (tecla[kEsc]) break;
  }
  SetMode(3);
  DesinstalaTeclado();
  return 0;
}
