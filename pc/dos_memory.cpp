// DOS's memory blocks (interrupt 21h AH 48h to 4Ah) in conventional memory, each behind its
// memory control block as DOS keeps them, so that a program that walks the chain finds them:
// 'M' (or 'Z' for the last), the owner's PSP (0 when free) and the size in paragraphs.
//
// At the start the chain holds the program's environment, its PSP with the 16 KiB that DJGPP's
// transfer buffer takes at 10000h, and the rest up to A0000h free, as after a program of the
// period shrank its own block at its start.
#include <cstring>

#include "conventional_memory.h"
#include "dos_services.h"
#include "flags.h"

namespace pc {
namespace {

constexpr std::uint16_t kEnvironment = 0x0FE7, kFirst = kEnvironment - 1;
constexpr std::uint16_t kProgramEnd = 0x1400, kTop = 0xA000;
constexpr std::uint16_t kNoMemory = 8, kBadBlock = 9, kChainBroken = 7;

struct Block {
  std::uint16_t segment;  // of the control block; the memory is the paragraphs after it
  unsigned char *at() const { return pc_conventional() + segment * 16; }
  bool valid() const { return at()[0] == 'M' || at()[0] == 'Z'; }
  bool last() const { return at()[0] == 'Z'; }
  std::uint16_t owner() const { return static_cast<std::uint16_t>(at()[1] | at()[2] << 8); }
  std::uint16_t size() const { return static_cast<std::uint16_t>(at()[3] | at()[4] << 8); }
  Block next() const { return {static_cast<std::uint16_t>(segment + 1 + size())}; }
  void set(char kind, std::uint16_t owner, std::uint16_t size) const {
    at()[0] = static_cast<unsigned char>(kind);
    at()[1] = static_cast<unsigned char>(owner);
    at()[2] = static_cast<unsigned char>(owner >> 8);
    at()[3] = static_cast<unsigned char>(size);
    at()[4] = static_cast<unsigned char>(size >> 8);
  }
};

// A block takes in the free blocks after it.
void merge(Block b) {
  while (!b.last() && b.next().valid() && b.next().owner() == 0) {
    const Block n = b.next();
    b.set(static_cast<char>(n.at()[0]), b.owner(),
          static_cast<std::uint16_t>(b.size() + 1 + n.size()));
  }
}

// Cuts `b` to `size` paragraphs, the rest becoming a free block of its own.
void cut(Block b, std::uint16_t size) {
  if (b.size() <= size) return;
  const Block rest{static_cast<std::uint16_t>(b.segment + 1 + size)};
  rest.set(static_cast<char>(b.at()[0]), 0, static_cast<std::uint16_t>(b.size() - size - 1));
  b.set('M', b.owner(), size);
}

// The block whose memory starts at `segment`, when the chain has one there.
bool find(std::uint16_t segment, Block &out) {
  for (Block b{kFirst}; b.valid(); b = b.next()) {
    if (b.segment + 1 == segment) return out = b, true;
    if (b.last()) break;
  }
  return false;
}

std::uint16_t segment_of(const void *p) {
  const auto offset = static_cast<const unsigned char *>(p) - pc_conventional();
  return p && offset >= 0 && offset < PC_CONVENTIONAL_SIZE ? static_cast<std::uint16_t>(offset >> 4)
                                                           : 0;
}

void fail(pc_regs &r, std::uint16_t error) {
  r.x.ax = error;
  set_carry(r, true);
}

// BX paragraphs, first fit: AX its segment (and the pointer to it), or error 8 with BX the
// largest block there is.
void allocate(pc_regs &r) {
  std::uint16_t largest = 0;
  for (Block b{kFirst}; b.valid(); b = b.next()) {
    if (b.owner() == 0) {
      merge(b);
      if (b.size() >= r.x.bx) {
        cut(b, r.x.bx);
        b.set(static_cast<char>(b.at()[0]), kPspSegment, b.size());
        r.x.ax = static_cast<std::uint16_t>(b.segment + 1);
        r.ptr.data = b.at() + 16;
        set_carry(r, false);
        return;
      }
      if (b.size() > largest) largest = b.size();
    }
    if (b.last()) return fail(r, kNoMemory), void(r.x.bx = largest);
  }
  fail(r, kChainBroken);
}

// The block at ES (the pointer's segment) grows or shrinks to BX paragraphs; error 8 with BX
// the most it can have.
void resize(pc_regs &r, Block b) {
  const std::uint16_t was = b.size();
  merge(b);
  if (b.size() < r.x.bx) {
    const std::uint16_t most = b.size();
    cut(b, was);
    fail(r, kNoMemory);
    r.x.bx = most;
    return;
  }
  cut(b, r.x.bx);
  set_carry(r, false);
}

}  // namespace

void install_dos_memory() {
  const Block environment{kFirst}, psp{kPspSegment - 1};
  environment.set('M', kPspSegment, static_cast<std::uint16_t>(psp.segment - kEnvironment));
  std::memset(pc_conventional() + kEnvironment * 16, 0, 16 * environment.size());
  psp.set('M', kPspSegment, static_cast<std::uint16_t>(kProgramEnd - kPspSegment));
  Block{kProgramEnd}.set('Z', 0, static_cast<std::uint16_t>(kTop - kProgramEnd - 1));
  // The PSP: INT 20h at its start, the top of memory, the environment, an empty command tail.
  unsigned char *p = pc_conventional() + kPspSegment * 16;
  std::memset(p, 0, 256);
  p[0] = 0xCD;
  p[1] = 0x20;
  p[2] = static_cast<unsigned char>(kTop);
  p[3] = static_cast<unsigned char>(kTop >> 8);
  p[0x2C] = static_cast<unsigned char>(kEnvironment);
  p[0x2D] = static_cast<unsigned char>(kEnvironment >> 8);
  p[0x81] = '\r';
}

bool dos_memory(pc_regs &r) {
  Block b{};
  switch (r.h.ah) {
    case 0x48:
      allocate(r);
      return true;
    case 0x49:  // frees the block at ES
      if (!find(segment_of(r.ptr.data), b) || b.owner() == 0) return fail(r, kBadBlock), true;
      b.set(static_cast<char>(b.at()[0]), 0, b.size());
      set_carry(r, false);
      return true;
    case 0x4A:
      if (!find(segment_of(r.ptr.data), b) || b.owner() == 0) return fail(r, kBadBlock), true;
      resize(r, b);
      return true;
    default:
      return false;
  }
}

}  // namespace pc
