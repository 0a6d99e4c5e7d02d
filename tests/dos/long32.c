/* A program of a 32-bit DOS compiler (DJGPP, Watcom for DOS/4GW): int and long both 32 bits, a
   BMP's headers read into packed structures of unsigned short and unsigned long, a checksum
   that wraps at 32 bits, a long printed with %ld, a counter of int past 65535, and a long long
   that stays 64 bits. */
#include <stdio.h>
#include <string.h>

typedef unsigned short WORD;
typedef unsigned long DWORD;

typedef struct {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1, bfReserved2;
  DWORD bfOffBits;
} __attribute__((packed)) BITMAPFILEHEADER;

typedef struct {
  DWORD biSize;
  long biWidth, biHeight;
  WORD biPlanes, biBitCount;
  DWORD biCompression, biSizeImage;
  long biXPelsPerMeter, biYPelsPerMeter;
  DWORD biClrUsed, biClrImportant;
} __attribute__((packed)) BITMAPINFOHEADER;

static unsigned long checksum(const unsigned char *p, int n)
{
  unsigned long sum = 0xFFFFFFF0UL;
  while (n--) sum += *p++;
  return sum;
}

int main(void)
{
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER info;
  unsigned char pixels[8];
  long long big = 1LL << 40;
  int frames = 0;
  long lowest = 0x7FFFFFFFL;
  FILE *f;

  printf("sizes %d %d %d %d %d\n", (int)sizeof(int), (int)sizeof(long), (int)sizeof(long long),
         (int)sizeof file, (int)sizeof info);
  f = fopen("PICTURE.BMP", "rb");
  if (!f) return 1;
  fread(&file, sizeof file, 1, f);
  fread(&info, sizeof info, 1, f);
  if (file.bfType != 0x4D42) {
    printf("not a BMP\n");
    return 0;
  }
  printf("bmp %ldx%ld, %u bits, pixels at %lu\n", info.biWidth, info.biHeight,
         info.biBitCount, file.bfOffBits);
  fseek(f, file.bfOffBits, SEEK_SET);
  fread(pixels, 1, sizeof pixels, f);
  fclose(f);
  printf("checksum %lu\n", checksum(pixels, sizeof pixels));
  lowest++;
  while (frames < 70000) frames++;
  printf("wrapped %ld frames %d big %lld\n", lowest, frames, big);
  return 0;
}
