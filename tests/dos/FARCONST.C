/* The far constant in every form the period wrote it: a #define in the expression, a row's
   address added inside the cast, a constant of the text screen at file scope, small letters
   and an unsigned suffix, an address or'd together, and a long that holds it. */
#include <stdio.h>

#define VGA ((unsigned char far *)0xA0000000L)
#define ROW(y) ((unsigned char far *)(0xA0000000L + 320 * (y)))

unsigned short far *text = (unsigned short far *)0xB8000000L;

int main(void)
{
  unsigned long base = 0xA0000000L;
  unsigned char far *flat = (unsigned char far *)0xa0000000ul;
  unsigned sum = 0;
  unsigned i;

  for (i = 0; i < 64000u; i++) VGA[i] = (unsigned char)(i & 0x3F);
  ROW(100)[5] = 200;
  *((unsigned char far *)(0xA0000000L | 7)) = 77;
  ((unsigned char far *)base)[8] = 88;
  text[0] = 0x0748;
  for (i = 0; i < 64000u; i++) sum += flat[i];
  printf("sum %u row %d or %d long %d text %c\n", sum, flat[320 * 100 + 5], flat[7], VGA[8],
         *(unsigned char far *)0xB8000000L);
  return 0;
}
