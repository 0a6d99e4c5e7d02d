/* A BMP file's headers as Turbo C declared them: WORD 16 bits, DWORD and long 32, packed on
   2-byte boundaries (14 and 40 bytes, the sizes on disk). */
typedef unsigned int WORD;
#define DWORD unsigned long

typedef struct {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1, bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER;

typedef struct {
  DWORD biSize;
  long biWidth, biHeight;
  WORD biPlanes, biBitCount;
  DWORD biCompression, biSizeImage;
  long biXPelsPerMeter, biYPelsPerMeter;
  DWORD biClrUsed, biClrImportant;
} BITMAPINFOHEADER;
