/* A program of a 16-bit compiler: the sizes of its integer types, a BMP's headers read into
   structures of int and long, its palette read a word at a time with sizeof(int), a frame
   counter that wraps at 65536, two screens copied with a 16-bit size, a long that wraps at 32
   bits, a bit-field of 20 bits, scores sorted by qsort, and int 10h in assembly. */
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

static struct {
  unsigned mode : 4;
  int wide : 20;
} flags;

static int scores[4] = {300, -20, 7000, 5};

static int by_score(const void *a, const void *b)
{
  return *(const int *)b - *(const int *)a;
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
  printf("types %d %d %d %d %d %d %d\n", (int)sizeof(unsigned), (int)sizeof(signed),
         (int)sizeof(short int), (int)sizeof(long int), (int)sizeof(unsigned long),
         (int)sizeof(long long), (int)sizeof(long double));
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

  flags.mode = 9;
  flags.wide = 300000L;
  printf("bits %u %ld\n", flags.mode, (long)flags.wide);
  qsort(scores, 4, sizeof(int), by_score);
  printf("scores %d %d %d %d\n", scores[0], scores[1], scores[2], scores[3]);

  big++;
  set_mode(0x13);
  printf("long %ld mode %X\n", big, peekb(0x40, 0x49));
  return 0;
}
