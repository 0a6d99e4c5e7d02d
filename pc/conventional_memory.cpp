#include "conventional_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memory.h"

#ifdef __EMSCRIPTEN__
// A browser has no memory objects to map twice: pc_segment_a000 is the block's own A0000h, one
// data segment with two symbols, so that every address of the first megabyte is the PC's.
asm(R"(
  .section .bss.vgakit_conventional_block,"",@
  .globl vgakit_conventional_block
  .globl pc_segment_a000
  .p2align 12
vgakit_conventional_block:
  .skip 0xA0000
pc_segment_a000:
  .skip 0x70000
  .size vgakit_conventional_block, 0x110000
  .size pc_segment_a000, 0x10000
)");
#else
// Both arrays are page-aligned so that views of the memory object can replace their pages:
// their addresses, and everything that holds them, stay as the linker placed them.
alignas(4096) unsigned char vgakit_conventional_block[PC_CONVENTIONAL_SIZE];
#endif

namespace {

int memory_fd = -1;
unsigned char *const block = vgakit_conventional_block;
#ifndef __EMSCRIPTEN__

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "vgakit: cannot set up the PC's memory: %s: %s\n", what,
               std::strerror(errno));
  std::abort();
}

void view(void *at, std::size_t size, off_t linear) {
  if (mmap(at, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, memory_fd, linear) != at)
    fail("mmap");
}

// Before any other initialiser, so that nothing writes the arrays before they are views.
__attribute__((constructor(101))) void map_conventional_memory() {
  memory_fd = memfd_create("vgakit-conventional-memory", MFD_CLOEXEC);
  if (memory_fd < 0) fail("memfd_create");
  if (ftruncate(memory_fd, PC_CONVENTIONAL_SIZE) != 0) fail("ftruncate");
  view(block, PC_CONVENTIONAL_SIZE, 0);
  view(pc_segment_a000, sizeof pc_segment_a000, 0xA0000);
}
#endif

}  // namespace

#ifndef __EMSCRIPTEN__
alignas(4096) unsigned char pc_segment_a000[65536];
#endif

extern "C" unsigned char *pc_conventional(void) {
  return block;
}

extern "C" int pc_conventional_fd(void) {
  return memory_fd;
}

extern "C" unsigned char *pc_bios_data(void) {
  return block + 0x400;
}
