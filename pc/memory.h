/* Memory of the emulated PC that programs address directly. */
#ifndef PC_MEMORY_H
#define PC_MEMORY_H

#ifdef __cplusplus
extern "C" {
#endif

/* Segment A000h: the video memory of mode 13h. A whole 64 KiB, so that no 16-bit offset leaves
   it; the screen is its first 64000 bytes. */
extern unsigned char pc_segment_a000[65536];

/* One whole bus cycle of the CPU at offset `offset` of segment A000h, as the VGA answers it in any
   mode: a read loads the four latches and returns what the read mode makes of them; a write goes
   through the map mask, write mode, set/reset, logical operation and bit mask. Plain loads and
   stores of pc_segment_a000 are the same in mode 13h; once a program reprograms the sequencer
   or graphics controller, plain stores still reach the planes (at the PC's next look, see
   pc/vga_memory.h) but loads leave the latches alone, so latch copies go through these. */
unsigned char pc_vga_read(unsigned short offset);
void pc_vga_write(unsigned short offset, unsigned char value);

/* The BIOS data area, 256 bytes at segment 40h (linear 400h): the timer's tick count at offset
   6Ch (32 bits, little-endian) and its midnight flag at 70h. */
unsigned char *pc_bios_data(void);

#ifdef __cplusplus
}
#endif

#endif
