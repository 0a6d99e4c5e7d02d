// A Borland C++ program: the DOS headers from C++, Turbo C's random beside the C library's,
// std::cout and std::cin on the console, and main's status.
#include <conio.h>
#include <dos.h>
#include <stdlib.h>

#include <iostream>

int main() {
  union REGS r;
  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  int level = 0;
  std::cin >> level;
  std::cout << "C++ " << random(1) << " level " << level << '\n';
  getch();
  return 2;
}
