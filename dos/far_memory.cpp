// Far pointers, selectors and the far heap (see vgakit_dos/farmem.h for the encoding).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dpmi.h"
#include "go32.h"
#include "malloc.h"
#include "mem.h"
#include "pc/conventional_memory.h"
#include "runtime.h"
#include "sys/farptr.h"
#include "sys/movedata.h"
#include "sys/nearptr.h"

// The two values sum to zero, modulo the word size. With memory at 0x500000, the linear address
// 0xA0000 is reached as 0xA0000 + 0x500000 or as 0xA0000 - __djgpp_base_address, both 0x5A0000.
// The second is computed from the first, so their order matters.
unsigned long __djgpp_conventional_base = reinterpret_cast<unsigned long>(pc_conventional());
unsigned long __djgpp_base_address = 0ul - __djgpp_conventional_base;

namespace {
// One selector shared by all the _farns calls. Code that changes it for a while, such as an
// interrupt handler, must save it with _fargetsel and put it back.
unsigned ns_selector = VGAKIT_DOS_DS;

template <typename T>
T *at(unsigned long selector, unsigned long offset) {
  return static_cast<T *>(vgakit_dos_far(selector, offset));
}
}  // namespace

extern "C" {

// The order of the tests matters: the two named selectors come first, then the mapped video
// segments, then real-mode segments, and what is left is the upper part of a host address.
void *vgakit_dos_far(unsigned long segment, unsigned long offset) {
  if (segment == VGAKIT_DOS_DS) return pc_conventional() + offset;
  if (segment == VGAKIT_DOS_MY_DS) {
    // An offset of 32 bits is a pointer cast to unsigned, its top half lost.
    std::uintptr_t full = offset;
    // Only an offset with an empty top half can have been cut. Without a widen_pointer hook it is
    // used as it is.
    if (static_cast<std::uint64_t>(offset) >> 32 == 0 && dos::widen_pointer)
      dos::widen_pointer(static_cast<std::uint32_t>(offset), full);
    return reinterpret_cast<void *>(full);
  }
  // The video segments through their far constants' views, where offsets below them wrap, as
  // MK_FP of constants gives them (farmem.h).
  if ((segment == 0xA000 || segment == 0xB000 || segment == 0xB800) && dos::views_mapped())
    return reinterpret_cast<void *>((segment << 16) + offset);
  // Real-mode arithmetic: 1234:0010 is 0x12340 + 0x10 = 0x12350 from the start of conventional
  // memory.
  if (segment < 0x10000) return pc_conventional() + (segment << 4) + offset;
  // Joins again what vgakit_dos_fp_seg and vgakit_dos_fp_off split: 0x7F123456 and 0x5678 give
  // 0x7F1234565678.
  return reinterpret_cast<void *>((segment << 16) + offset);
}

// A pointer into the PC's memory gets the highest segment that reaches it, so linear 0x12345 is
// 1234:0005. Other pointers give their address above the low 16 bits. The offset function must
// make the same choice, or the pair would not lead back to the pointer.
unsigned vgakit_dos_fp_seg(const volatile void *p) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  std::uint32_t linear;
  if (dos::linear_of(address, linear)) return linear >> 4;
  return static_cast<unsigned>(address >> 16);
}

unsigned vgakit_dos_fp_off(const volatile void *p) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  std::uint32_t linear;
  if (dos::linear_of(address, linear)) return linear & 15;
  return static_cast<unsigned>(address & 0xFFFF);
}

void movedata(unsigned srcseg, unsigned long srcoff, unsigned dstseg, unsigned long dstoff,
              size_t n) {
  // memmove lets the two ranges overlap; the source comes first in this call's arguments and
  // second in memmove's.
  std::memmove(vgakit_dos_far(dstseg, dstoff), vgakit_dos_far(srcseg, srcoff), n);
}

void *_fmemset(void *s, int c, size_t n) {
  return std::memset(s, c, n);
}
void *_fmemcpy(void *d, const void *s, size_t n) {
  return std::memcpy(d, s, n);
}
void *_fmemmove(void *d, const void *s, size_t n) {
  return std::memmove(d, s, n);
}
char *_fstrcpy(char *d, const char *s) {
  return std::strcpy(d, s);
}

unsigned char peekb(unsigned segment, unsigned offset) {
  return *at<unsigned char>(segment, offset);
}
void pokeb(unsigned segment, unsigned offset, unsigned char value) {
  *at<unsigned char>(segment, offset) = value;
}
unsigned short peek(unsigned segment, unsigned offset) {
  unsigned short v;
  // Copied bytewise, since the offset may be odd.
  std::memcpy(&v, at<unsigned char>(segment, offset), sizeof v);
  return v;
}
void poke(unsigned segment, unsigned offset, unsigned short value) {
  std::memcpy(at<unsigned char>(segment, offset), &value, sizeof value);
}

unsigned _my_ds(void) {
  return VGAKIT_DOS_MY_DS;
}
unsigned _go32_my_ds(void) {
  return VGAKIT_DOS_MY_DS;
}
unsigned _go32_conventional_mem_selector(void) {
  return VGAKIT_DOS_DS;
}

// The ns forms look up ns_selector at each call, so a _farsetsel takes effect from the next
// access. memcpy allows any alignment.
#define VGAKIT_FAR_ACCESS(suffix, type)                            \
  void _farpoke##suffix(unsigned sel, unsigned long off, type v) { \
    std::memcpy(at<unsigned char>(sel, off), &v, sizeof v);        \
  }                                                                \
  type _farpeek##suffix(unsigned sel, unsigned long off) {         \
    type v;                                                        \
    std::memcpy(&v, at<unsigned char>(sel, off), sizeof v);        \
    return v;                                                      \
  }                                                                \
  void _farnspoke##suffix(unsigned long off, type v) {             \
    _farpoke##suffix(ns_selector, off, v);                         \
  }                                                                \
  type _farnspeek##suffix(unsigned long off) {                     \
    return _farpeek##suffix(ns_selector, off);                     \
  }
// The widths are 1, 2 and 4 bytes; `l` is an int because the host's long may be 8.
VGAKIT_FAR_ACCESS(b, unsigned char)
VGAKIT_FAR_ACCESS(w, unsigned short)
VGAKIT_FAR_ACCESS(l, unsigned int)
#undef VGAKIT_FAR_ACCESS

void _farsetsel(unsigned selector) {
  ns_selector = selector;
}
unsigned _fargetsel(void) {
  return ns_selector;
}

// `linear` counts from the start of conventional memory, 0xB8000 being B800:0000; the whole length
// must lie within that memory.
void dosmemput(const void *buffer, size_t length, unsigned long linear) {
  std::memmove(pc_conventional() + linear, buffer, length);
}
void dosmemget(unsigned long linear, size_t length, void *buffer) {
  std::memmove(buffer, pc_conventional() + linear, length);
}

// Nothing needs switching: 1 reports success, and pointers made with the base above still hold
// after the disable call.
int __djgpp_nearptr_enable(void) {
  return 1;
}
void __djgpp_nearptr_disable(void) {}

// These families share the C heap, so a block from one may be resized or freed by another.
void *farmalloc(unsigned long size) {
  return std::malloc(size);
}
void *farcalloc(unsigned long count, unsigned long size) {
  return std::calloc(count, size);
}
void *farrealloc(void *block, unsigned long size) {
  return std::realloc(block, size);
}
void farfree(void *block) {
  std::free(block);
}
void *_fmalloc(size_t size) {
  return std::malloc(size);
}
void *_fcalloc(size_t count, size_t size) {
  return std::calloc(count, size);
}
void *_frealloc(void *block, size_t size) {
  return std::realloc(block, size);
}
void _ffree(void *block) {
  std::free(block);
}
void *halloc(long count, size_t size) {
  // A negative count would become a huge size_t. calloc clears the block, and gives null if the
  // product overflows.
  return count < 0 ? nullptr : std::calloc(static_cast<size_t>(count), size);
}
void hfree(void *block) {
  std::free(block);
}
unsigned long farcoreleft(void) {
  const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  // Capped at 2 GiB so that the figure fits an unsigned of 32 bits: 16 GiB free is reported as
  // 0x80000000.
  return std::min<unsigned long>(static_cast<unsigned long>(pages) * size, 0x80000000ul);
}
unsigned long coreleft(void) {
  return farcoreleft();
}
unsigned long _go32_dpmi_remaining_physical_memory(void) {
  return farcoreleft();
}
unsigned long _go32_dpmi_remaining_virtual_memory(void) {
  return farcoreleft();
}

}  // extern "C"
