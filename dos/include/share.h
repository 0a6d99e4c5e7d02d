/* share.h of the DOS compilers: sopen's sharing modes, which a single program here never needs. */
#ifndef VGAKIT_DOS_SHARE_H
#define VGAKIT_DOS_SHARE_H

#define SH_COMPAT 0x00
#define SH_DENYRW 0x10
#define SH_DENYWR 0x20
#define SH_DENYRD 0x30
#define SH_DENYNO 0x40

#endif
