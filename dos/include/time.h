/* The C library's time.h with the DOS compilers' clock: clock() counts the BIOS ticks of the
   PC's timer since the program started, 18.2 to the second. */
#include_next <time.h>

#ifndef VGAKIT_DOS_TIME_H
#define VGAKIT_DOS_TIME_H
#undef CLOCKS_PER_SEC
#define CLOCKS_PER_SEC 18.2
#undef CLK_TCK
#define CLK_TCK 18.2

/* DJGPP's uclock: the PIT's 1193180 counts a second since the program started. */
typedef long long uclock_t;
#define UCLOCKS_PER_SEC 1193180
#include "vgakit_dos/begin.h"
VGAKIT_DOS_BEGIN
#ifndef uclock
uclock_t uclock(void);
#endif
/* Microsoft C's: the date as "MM/DD/YY" and the time as "HH:MM:SS" into 9 bytes or more. */
#ifndef _strdate
char *_strdate(char *date);
#endif
#ifndef _strtime
char *_strtime(char *time);
#endif
VGAKIT_DOS_END
#endif

#include "vgakit_dos/null.h"
