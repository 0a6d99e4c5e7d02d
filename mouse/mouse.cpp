/*
 * Each service puts a function number in AX, raises interrupt 33h and takes its answer from the
 * registers afterwards. Columns cross that boundary doubled, rows unchanged. SetNewForm fills its
 * own registers because it also passes a pointer.
 */
#include "mouse/mouse.h"

#include "pc/interrupts.h"

namespace {

pc_regs call(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
  pc_regs r{};
  r.x.ax = ax;
  r.x.cx = cx;
  r.x.dx = dx;
  pc_int(0x33, &r);
  return r;
}

uint16_t twice(int16_t column) {
  return static_cast<uint16_t>(column << 1);
}

}  // namespace

extern "C" {

char HayMouse(void) {
  return static_cast<char>(call(0).h.al);
}

void ShowMouse(void) {
  call(1);
}

void HideMouse(void) {
  call(2);
}

void ReadMouse(int16_t *MouseX, int16_t *MouseY, int16_t *MouseB) {
  // An odd driver column rounds down: 639 gives 319.
  const pc_regs r = call(3);
  *MouseX = static_cast<int16_t>(r.x.cx >> 1);
  *MouseY = static_cast<int16_t>(r.x.dx);
  *MouseB = static_cast<int16_t>(r.x.bx);
}

void SetMouseXY(int16_t x, int16_t y) {
  call(4, twice(x), static_cast<uint16_t>(y));
}

void SetMouseLimit(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Columns and rows are separate driver functions, so limits take two calls.
  call(7, twice(x1), twice(x2));
  call(8, static_cast<uint16_t>(y1), static_cast<uint16_t>(y2));
}

void SetNewForm(const uint16_t *form) {
  pc_regs r{};
  r.x.ax = 9;
  r.x.bx = 0;
  r.x.cx = 0;
  r.ptr.data = form;
  pc_int(0x33, &r);
}

}  // extern "C"
