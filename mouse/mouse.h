/* The mouse driver's services for programs in the 320 x 200 mode, and six pointer shapes.
   The driver counts columns twice over (0 to 639), so columns are doubled on the way in and
   halved on the way out. */
#ifndef MOUSE_MOUSE_H
#define MOUSE_MOUSE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Pointer shapes: screen mask rows 0 to 15, then pointer mask rows 0 to 15; bit 15 is column
   0. The hot spot is the top-left pixel. */
extern const uint16_t Reloj[32], Flecha[32], Cruz[32], Circulo[32], Mano[32], Martillo[32];

/* Resets the driver: FFh when one is installed, 0 when none is. */
char HayMouse(void);
void ShowMouse(void);
void HideMouse(void);
/* Column, row and button state (bit 0 left, bit 1 right). */
void ReadMouse(int16_t *MouseX, int16_t *MouseY, int16_t *MouseB);
void SetMouseXY(int16_t x, int16_t y);
/* Confines the pointer to columns x1 to x2 and rows y1 to y2. */
void SetMouseLimit(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void SetNewForm(const uint16_t *form);

#ifdef __cplusplus
}
#endif

#endif
