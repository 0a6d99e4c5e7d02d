/* The first megabyte of the PC, and the 64 KiB above it that segment FFFFh still reaches, as one
   block of shared memory. Every view of it shows the same bytes: linear address a is
   pc_conventional()[a]; pc_segment_a000 is a view of A0000h; the text screen is at B8000h and
   the BIOS data area at 400h. */
#ifndef PC_CONVENTIONAL_MEMORY_H
#define PC_CONVENTIONAL_MEMORY_H

#ifdef __cplusplus
extern "C" {
#endif

enum { PC_CONVENTIONAL_SIZE = 0x110000 };

unsigned char *pc_conventional(void);
/* The block itself, at the address the linker gave it: what a constant address of the first
   megabyte is made of (vgakit_conventional_block + linear). */
extern unsigned char vgakit_conventional_block[PC_CONVENTIONAL_SIZE];
/* The memory object behind every view, for more views at addresses of one's own (mmap). */
int pc_conventional_fd(void);

#ifdef __cplusplus
}
#endif

#endif
