/*
 * Runs the mouse demo as one polling loop. A text screen waits for a key, then mode 13h is set
 * before the pointer is given its position, form and limits. The loop reads the mouse and redraws
 * the same three lines until MouseB is 3, and the pointer is hidden before text mode returns.
 */
#include "raton/raton.h"

#include <cstdint>
#include <cstdio>

#include "mouse/mouse.h"
#include "pc/console.h"
#include "vga/vga.h"

int raton_main(void) {
  int16_t MouseX, MouseY, MouseB;

  if (!HayMouse()) {
    std::printf(
        "\n\xAD"
        "El driver del mouse no se encuentra instalado!\n");
    pc_exit(1);
  }
  clrscr();
  std::printf("\n\"Ejemplo de la utilizacion del mouse en modo 13h\"");
  std::printf("\n\nPresione cualquier tecla para continuar...");
  getch();

  SetMode(0x13);
  SetMouseXY(160, 100);
  SetNewForm(Mano);
  ShowMouse();
  SetMouseLimit(0, 0, 319, 199);

  do {
    ReadMouse(&MouseX, &MouseY, &MouseB);
    gotoxy(1, 1);
    std::printf("Presione los dos botones para salir");
    gotoxy(1, 3);
    // Left-justified to three places, so that a shorter number wipes the digits of a longer one.
    std::printf("(%-3d,%-3d)", MouseX, MouseY);
    gotoxy(1, 5);
    std::printf("Estado botones: ");
    switch (MouseB) {
      case 0:
        // The two trailing spaces bring this to the 18 characters of the other messages, which it
        // must cover.
        std::printf("Botones soltados  ");
        break;
      case 1:
        std::printf("Boton izq. pulsado");
        break;
      case 2:
        std::printf("Boton der. pulsado");
        break;
      default:
        break;
    }
  } while (MouseB != 3);

  HideMouse();
  SetMode(3);
  return 0;
}
