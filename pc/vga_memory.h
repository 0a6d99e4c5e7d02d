// The VGA's 256 KiB as the chip holds them: four planes of 64 KiB, the latches, and the CPU's
// accesses to them through the A000h window with the sequencer's and graphics controller's
// registers (map mask, chain-4, read map select, read and write modes 0 to 3, set/reset, rotate
// and logical operation, bit mask).
//
// Programs write video memory as plain memory at A000h (pc_segment_a000 and the DOS runtime's
// far-constant views of it). While the registers are those of mode 13h (chain-4 and nothing
// else changed) the window itself is the memory, byte for byte and as fast as before: plane
// a & 3 at address a & ~3 is window byte a, as chain-4 places it. Once a program changes them
// (unchains, masks planes, picks another write mode) the planes are the memory and the window
// is the CPU's view of the planes its stores reach. The PC takes every byte a program stored
// into the window since the last look as a write under the registers in force, at each access
// boundary: before a register that shapes accesses changes (a data write to 3C5h or 3CFh), at
// the retrace where the display takes the picture, and at a mode set. Registers only change at
// such boundaries, so a store always meets the map mask and write mode it was made under.
//
// What the window shows, unchained in read mode 0: where the planes the map mask selects agree,
// their byte (a store of it changes nothing, and with one plane selected, as for a pixel's
// read-modify-write, a load reads it); where they differ, the highest byte none of them holds,
// so that a store of any of their bytes (a clear to 0 of a page with mask 0Fh) is seen. Chained
// or in read mode 1, what a read returns.
//
// Limits of plain memory: a store of the byte the window shows where the selected planes differ
// is not seen; a plain load with several planes selected, or with the read map on a plane the
// mask leaves out, may not return the read map's byte; plain loads do not load the latches, so
// write modes 1 to 3, set/reset and the bit mask meet the latches of the last whole cycle.
// pc_vga_read and pc_vga_write (memory.h) are whole bus cycles with none of these limits: latch
// copies (write mode 1) and read mode 1 go through them.
#pragma once

#include <array>
#include <cstdint>

#include "vga_registers.h"

namespace pc {

class VgaMemory {
 public:
  using Plane = std::array<std::uint8_t, 65536>;

  // `window` is the A000h segment, 64 KiB.
  explicit VgaMemory(std::uint8_t *window) : window_(window) {}
  // Everything zero, in the form the registers ask for.
  void clear(const VgaRegisters &r);
  // Called before registers change and after (with the new ones): moves the memory between its
  // two forms when the kind of access changes, and refreshes the window when the view does.
  void before_change(const VgaRegisters &r) { flush(r); }
  void after_change(const VgaRegisters &r);
  // Takes the window's stores since the last look as writes.
  void flush(const VgaRegisters &r);
  // Whole bus cycles of the CPU.
  std::uint8_t cpu_read(std::uint16_t a, const VgaRegisters &r);
  void cpu_write(std::uint16_t a, std::uint8_t v, const VgaRegisters &r);

  bool plain() const { return plain_; }
  // Plane p at address a, in either form.
  std::uint8_t at(int p, std::uint16_t a) const {
    return plain_ ? window_[(a & ~3u) | static_cast<unsigned>(p)] : planes_[p][a];
  }
  const std::uint8_t *window() const { return window_; }
  const Plane &plane(int p) const { return planes_[p]; }

 private:
  void write(std::uint16_t a, std::uint8_t v, const VgaRegisters &r);
  std::uint8_t read_value(std::uint16_t a, const VgaRegisters &r) const;
  std::uint8_t view(std::uint16_t a, const VgaRegisters &r) const;
  void show(std::uint16_t a, const VgaRegisters &r) { window_[a] = shadow_[a] = view(a, r); }
  void show_all(const VgaRegisters &r);

  std::uint8_t *window_;
  bool plain_ = true;
  std::array<Plane, 4> planes_{};
  Plane shadow_{};  // what the PC last put in the window, to tell the program's stores
  std::uint8_t latch_[4] = {};
  std::uint16_t view_key_ = 0;  // what the window shows: map mask, read map and mode, chain-4
};

}  // namespace pc
