/* DOS's date, time and memory blocks (interrupt 21h) under Turbo C's and Microsoft C's names. */
#ifndef VGAKIT_DOS_DOS_CALLS_H
#define VGAKIT_DOS_DOS_CALLS_H

#include "begin.h"

/* Microsoft C's and Watcom's. */
struct dostime_t {
  unsigned char hour, minute, second, hsecond;
};
struct dosdate_t {
  unsigned char day, month;
  unsigned short year;
  unsigned char dayofweek;
};
/* Turbo C's and DJGPP's, unless the program has a structure of the name (vgakit-cc says so). */
#ifndef VGAKIT_DOS_OWN_STRUCT_time
struct time {
  unsigned char ti_min, ti_hour, ti_hund, ti_sec;
};
#endif
#ifndef VGAKIT_DOS_OWN_STRUCT_date
struct date {
  int da_year;
  char da_day, da_mon;
};
#endif

VGAKIT_DOS_BEGIN
/* The version of DOS, 5.0 as interrupt 21h's function 30h says: Turbo C's _version has the
   major number in its low byte. */
extern unsigned char _osmajor, _osminor;
extern unsigned int _version;
#ifndef _dos_gettime
void _dos_gettime(struct dostime_t *t);
#endif
#ifndef _dos_getdate
void _dos_getdate(struct dosdate_t *d);
#endif
/* 0, or DOS's error when the time or date is none. */
#ifndef _dos_settime
unsigned _dos_settime(struct dostime_t *t);
#endif
#ifndef _dos_setdate
unsigned _dos_setdate(struct dosdate_t *d);
#endif
#ifndef VGAKIT_DOS_OWN_STRUCT_time
#ifndef gettime
void gettime(struct time *t);
#endif
#ifndef settime
void settime(struct time *t);
#endif
#endif
#ifndef VGAKIT_DOS_OWN_STRUCT_date
#ifndef setdate
void setdate(struct date *d);
#endif
#endif
#if !defined(VGAKIT_DOS_OWN_STRUCT_date) && !defined(VGAKIT_DOS_OWN_STRUCT_time)
/* Seconds since 1970 of a local date and time, and back. */
#ifndef dostounix
long dostounix(struct date *d, struct time *t);
#endif
#ifndef unixtodos
void unixtodos(long seconds, struct date *d, struct time *t);
#endif
#endif
/* Blocks of conventional memory by their segment, sizes in paragraphs: 0 or DOS's error, the
   largest block free in *segment when it is too small. */
#ifndef _dos_allocmem
unsigned _dos_allocmem(unsigned size, unsigned *segment);
#endif
#ifndef _dos_freemem
unsigned _dos_freemem(unsigned segment);
#endif
/* Turbo C's: -1 when allocated, else the largest block free; 0 or -1. */
#ifndef allocmem
int allocmem(unsigned size, unsigned *segment);
#endif
#ifndef freemem
int freemem(unsigned segment);
#endif
VGAKIT_DOS_END
/* In C++ an overload beside the C library's getdate(const char *). */
#ifndef VGAKIT_DOS_OWN_STRUCT_date
#ifndef getdate
void getdate(struct date *d) __asm__("vgakit_dos_getdate");
#endif
#endif

#endif
