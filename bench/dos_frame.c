/* The frames of dos_bench.cpp as a DOS program writes them, built by vgakit-cc with its default
   compiler at -O2: through a far constant in the expression (a #define of it), through a far
   pointer variable, and to plain memory. */
#define VGA ((unsigned char far *)0xA0000000L)

void bench_dos_frame_far_constant(unsigned frame)
{
  unsigned i;
  for (i = 0; i < 64000; ++i) VGA[i] = (unsigned char)(i + frame);
}

void bench_dos_frame_far_pointer(unsigned char far *screen, unsigned frame)
{
  unsigned i;
  for (i = 0; i < 64000; ++i) screen[i] = (unsigned char)(i + frame);
}

void bench_dos_frame_plain(unsigned char *buffer, unsigned frame)
{
  unsigned i;
  for (i = 0; i < 64000; ++i) buffer[i] = (unsigned char)(i + frame);
}
