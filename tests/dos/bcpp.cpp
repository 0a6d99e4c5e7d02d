// A Borland C++ program: a class that draws through asm blocks with Turbo C's semicolons, asm
// lines two to a line, and a keyboard handler of (...) that chains the one getvect gave.
#include <conio.h>
#include <dos.h>
#include <iostream.h>

void interrupt (*old_keyboard)(...);
volatile int presses = 0;

void interrupt keyboard(...)
{
  if (!(inportb(0x60) & 0x80)) presses++;
  old_keyboard();
}

class Screen {
  unsigned char far *video;
public:
  Screen() : video((unsigned char far *)MK_FP(0xA000, 0)) {}
  void graphics() { asm { mov ax, 13h; int 10h } }
  int mode()
  {
    unsigned char m;
    asm {
      mov ah, 0Fh;
      int 10h;
      mov m, al
    }
    return m;
  }
  void band(int y, unsigned char colour)
  {
    for (int x = 0; x < 320; x++) video[y * 320 + x] = colour;
  }
};

int main()
{
  Screen screen;
  screen.graphics();
  int mode = screen.mode();
  screen.band(100, 14);
  old_keyboard = getvect(9);
  setvect(9, keyboard);
  int key = getch();
  setvect(9, old_keyboard);
  asm mov ax, 3; asm int 10h
  cout << "mode " << mode << " then " << (int)peekb(0x40, 0x49) << " key " << (char)key
       << " presses " << presses << endl;
  return 0;
}
