/* Memory of the emulated PC that programs address directly. */
#ifndef PC_MEMORY_H
#define PC_MEMORY_H

#ifdef __cplusplus
extern "C" {
#endif

/* Segment A000h: the video memory of mode 13h. A whole 64 KiB, so that no 16-bit offset leaves
   it; the screen is its first 64000 bytes. */
extern unsigned char pc_segment_a000[65536];

/* The BIOS data area, 256 bytes at segment 40h (linear 400h): the timer's tick count at offset
   6Ch (32 bits, little-endian) and its midnight flag at 70h. */
unsigned char *pc_bios_data(void);

#ifdef __cplusplus
}
#endif

#endif
