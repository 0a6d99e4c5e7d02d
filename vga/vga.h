/* The graphics library: the 320 x 200, 256-colour screen and off-screen buffers, the palette,
   drawing, sprites and picture loaders. Plain free functions and records, usable from C and
   C++. Its "int" is 16 bits signed and its "long" 32 bits signed, as on the machine it was
   written for. */
#ifndef VGA_VGA_H
#define VGA_VGA_H

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Screen and off-screen buffers ---------------------------------------------------- */

/* A screen buffer: 64000 bytes, 200 rows of 320 palette indices, top row first. */
typedef unsigned char *t_pvirtual;
/* A palette: 256 entries of red, green and blue, each a DAC value 0 to 63. */
typedef signed char t_paleta[768];

/* The visible screen: the video memory of mode 13h. Nothing assigns it. */
extern t_pvirtual DIR_VGA;

void SetMode(char mode);
void PutPixel(int16_t x, int16_t y, unsigned char color, t_pvirtual where);
unsigned char GetPixel(int16_t x, int16_t y, t_pvirtual where);
void Cls(unsigned char color, t_pvirtual where);
/* Makes a zero-filled buffer into *pv and returns it; null when there is no memory. */
t_pvirtual SetPVirtual(t_pvirtual *pv);
void FreePVirtual(t_pvirtual *pv);
void Flip(t_pvirtual source);
void FlipTo(t_pvirtual source, t_pvirtual where);
/* Returns just after the next end of a vertical retrace. */
void WaitRetrace(void);
void WaitRetraceN(int16_t n);

/* ---- Palette and fades ---------------------------------------------------------------- */

void SetColor(unsigned char color, signed char r, signed char g, signed char b);
void GetColor(unsigned char color, signed char *r, signed char *g, signed char *b);
void SetPal(const signed char *pal);
void GetPal(signed char *pal);
void DelPal(unsigned char color);
void FadeOut(void);
void FadeIn(const signed char *paleta);
void FadeWhite(void);
void RotatePal(signed char *pal, int16_t first, int16_t last);

/* ---- Drawing; only Circle clips ------------------------------------------------------- */

void Circle(int16_t cx, int16_t cy, int16_t radio, unsigned char color, t_pvirtual where);
void LineH(int16_t x, int16_t y, int16_t ancho, unsigned char color, t_pvirtual where);
void LineV(int16_t x, int16_t y, int16_t alto, unsigned char color, t_pvirtual where);
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, unsigned char color, t_pvirtual where);
void Box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, unsigned char color, t_pvirtual where);
void FillBox(int16_t x, int16_t y, int16_t ancho, int16_t alto, unsigned char color,
             t_pvirtual where);
int16_t sgn(int16_t num);

/* ---- Sprites and image blocks ---------------------------------------------------------- */

/* A sprite frame block is [width 8-bit][height 8-bit][pixels]; an image block is
   [width 16-bit LE][height 16-bit LE][pixels]. Colour 0 is transparent when drawn. */
typedef struct {
  int16_t x, y;
  unsigned char ancho, alto;
  unsigned char num_frames;
  unsigned char *frame[15];
} t_sprite;

int16_t LoadSpr(const char *filename, unsigned char **frame);
int16_t LoadSprite(const char *filename, t_sprite *sprite, unsigned char num_frames);
void FreeSprite(t_sprite *sprite, unsigned char num_frames);
void PutSprite(int16_t x, int16_t y, const unsigned char *frame, t_pvirtual where);
void PutImage(int16_t x, int16_t y, const unsigned char *frame, t_pvirtual where);
void PutImageCenter(const unsigned char *frame, t_pvirtual where);

/* ---- Whole-screen picture and palette files -------------------------------------------- */

int16_t LoadPal(const char *filename, signed char *pal);
int16_t LoadRaw(const char *filename, t_pvirtual where);
int16_t LoadPic(const char *filename, signed char *paleta, t_pvirtual where);
int16_t LoadPicHead(const char *filename, signed char *paleta, t_pvirtual where);
int32_t filesize(FILE *f);

/* ---- CEL and PCX pictures -------------------------------------------------------------- */

#pragma pack(push, 1)
typedef struct CelHead {
  uint16_t Magic_Number; /* 9119h */
  uint16_t Width, Height;
  uint16_t Horiz, Vert;
  uint8_t BPP, Compresion;
  int32_t Size;
  uint8_t Reservados[16];
} CelHead;

typedef struct {
  int8_t Fabricante; /* 10 */
  int8_t Version, Compresion, BPP;
  int16_t xmin, ymin, xmax, ymax;
  int16_t Hres, Vres;
  uint8_t Palette16[48];
  int8_t Reservado, Numero_planos;
  int16_t Bytes_por_linea, Palette_type;
  uint8_t Reservados[58];
} PcxHead;
#pragma pack(pop)

int16_t LoadCel(const char *filename, signed char *paleta, unsigned char **where);
int16_t LoadPcx(const char *filename, int16_t off_x, int16_t off_y, signed char *paleta,
                t_pvirtual where);
int16_t CargaPcx(const char *filename, signed char *paleta, unsigned char **where);

#ifdef __cplusplus
}
#endif

#endif
