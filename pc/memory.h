/* Memory of the emulated PC that programs address directly. */
#ifndef PC_MEMORY_H
#define PC_MEMORY_H

#ifdef __cplusplus
extern "C" {
#endif

/* Segment A000h: the video memory of mode 13h. A whole 64 KiB, so that no 16-bit offset leaves
   it; the screen is its first 64000 bytes. */
extern unsigned char pc_segment_a000[65536];

#ifdef __cplusplus
}
#endif

#endif
