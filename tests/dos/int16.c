/* A program of a 16-bit compiler: a BMP's headers read into structures of int and long, its
   palette read a word at a time with sizeof(int), a frame counter that wraps at 65536, two
   screens copied with a 16-bit size, a long that wraps at 32 bits, and int 10h in assembly. */
#include <stdio.h>
#include <stdlib.h>
#include <alloc.h>
#include <mem.h>
#include <dos.h>
#include "int16.h"

static void copy_screens(char far *to, char far *from, unsigned bytes)
{
  _fmemcpy(to, from, bytes);
}

static void set_mode(unsigned char mode)
{
  _asm {
    mov ah, 0
    mov al, mode
    int 10h
  }
}

int main(void)
{
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER info;
  unsigned words[2] = {0, 0}, frames = 0;
  long t, big = 0x7FFFFFFFL, copied = 0;
  char far *a, far *b;
  FILE *f;

  printf("sizes %d %d %d %d\n", (int)sizeof(int), (int)sizeof(long), (int)sizeof file,
         (int)sizeof info);
  f = fopen("PICTURE.BMP", "rb");
  if (!f) return 1;
  fread(&file, sizeof file, 1, f);
  fread(&info, sizeof info, 1, f);
  if (file.bfType == 0x4D42) {
    printf("bmp %ldx%ld, %u bits, pixels at %lu\n", info.biWidth, info.biHeight,
           info.biBitCount, file.bfOffBits);
    fread(words, sizeof(int), 2, f);
    printf("palette %04X %04X\n", words[0], words[1]);
  } else {
    printf("not a BMP\n");
  }
  fclose(f);

  for (t = 0; t < 70000L; t++) frames++;
  printf("frames %u\n", frames);

  a = farmalloc(128000L);
  b = farcalloc(128000L, 1);
  _fmemset(a, 1, 128000L);
  copy_screens(b, a, 2 * 64000U);
  for (t = 0; t < 128000L; t++) copied += b[t];
  printf("copied %ld\n", copied);
  farfree(a);
  farfree(b);

  big++;
  set_mode(0x13);
  printf("long %ld mode %X\n", big, peekb(0x40, 0x49));
  return 0;
}
