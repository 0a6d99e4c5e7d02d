// The VGA: video memory (vga_memory.h), the DAC with its index and data ports, the attribute
// controller (the palette through which text colours reach the DAC, mode control and pel
// panning), the sequencer, graphics and CRT controllers and the miscellaneous output register
// (vga_registers.h), and input status register 1.
#pragma once

#include <array>
#include <cstdint>

#include "clock.h"
#include "device.h"
#include "poll_pacer.h"
#include "vga_memory.h"
#include "vga_registers.h"

namespace pc {

inline constexpr std::uint16_t kPortAttribute = 0x3C0;
inline constexpr std::uint16_t kPortAttributeRead = 0x3C1;
inline constexpr std::uint16_t kPortMiscWrite = 0x3C2;
inline constexpr std::uint16_t kPortSequencerIndex = 0x3C4;
inline constexpr std::uint16_t kPortSequencerData = 0x3C5;
inline constexpr std::uint16_t kPortMiscRead = 0x3CC;
inline constexpr std::uint16_t kPortGraphicsIndex = 0x3CE;
inline constexpr std::uint16_t kPortGraphicsData = 0x3CF;
inline constexpr std::uint16_t kPortCrtcIndex = 0x3D4;
inline constexpr std::uint16_t kPortCrtcData = 0x3D5;
inline constexpr std::uint16_t kPortPelMask = 0x3C6;
inline constexpr std::uint16_t kPortDacReadIndex = 0x3C7;
inline constexpr std::uint16_t kPortDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kPortDacData = 0x3C9;
inline constexpr std::uint16_t kPortInputStatus1 = 0x3DA;

using Palette = std::array<std::array<std::uint8_t, 3>, 256>;  // 6-bit red, green, blue
using AttributePalette = std::array<std::uint8_t, 16>;         // text colour -> DAC entry

// The VGA's power-on 256-colour table of mode 13h: 16 CGA colours, 16 greys, 216 hues, 8 blacks.
const Palette &default_palette();
// What the mode set of the text mode loads: the 64 colours of the EGA, four times over, and the
// attribute palette that picks the 16 text colours among them.
const Palette &text_palette();
const AttributePalette &text_attributes();

class Machine;

class Vga final : public PortDevice {
 public:
  Vga();
  void install(Machine &m);
  void reset();
  // 13h: 320 x 200 x 256; anything else: 80 x 25 text. `clear`: video memory too.
  void set_mode(std::uint8_t mode, bool clear = true);
  std::uint8_t mode() const { return mode_; }
  bool graphics() const { return mode_ == 0x13; }

  const Palette &dac() const { return dac_; }
  const AttributePalette &attributes() const { return attributes_; }
  void set_attribute(std::uint8_t index, std::uint8_t value) { attributes_[index & 15] = value; }
  // The attribute controller's other registers: mode control (10h: bit 3 blink, bit 7 colour
  // select bits 4-5 from the colour select register), overscan (11h) and colour select (14h).
  std::uint8_t mode_control() const { return regs_.attr[0]; }
  std::uint8_t overscan() const { return regs_.attr[1]; }
  std::uint8_t colour_select() const { return regs_.attr[4] & 0x0F; }
  void set_mode_control(std::uint8_t v) { regs_.attr[0] = v; }
  void set_overscan(std::uint8_t v) { regs_.attr[1] = v; }
  void set_colour_select(std::uint8_t v) { regs_.attr[4] = v & 0x0F; }
  // The DAC entry that text colour `index` shows, through the colour select register.
  std::uint8_t text_dac_index(int index) const;
  std::uint8_t pel_mask() const { return pel_mask_; }
  void set_pel_mask(std::uint8_t v) { pel_mask_ = v; }
  void set_dac(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    dac_[index] = {static_cast<std::uint8_t>(r & 0x3F), static_cast<std::uint8_t>(g & 0x3F),
                   static_cast<std::uint8_t>(b & 0x3F)};
  }
  std::uint64_t retraces_seen() const { return retraces_seen_; }
  const VgaRegisters &registers() const { return regs_; }
  const VgaMemory &memory() const { return memory_; }
  // The program's stores into the window taken as writes: before the display reads memory.
  void flush() { memory_.flush(regs_); }
  // Whole bus cycles on the A000h window (pc_vga_read, pc_vga_write).
  std::uint8_t cpu_read(std::uint16_t a) { return memory_.cpu_read(a, regs_); }
  void cpu_write(std::uint16_t a, std::uint8_t v) { memory_.cpu_write(a, v, regs_); }

  // The DAC's data port, which palette code hammers, inline; the rest out of line.
  std::uint8_t in(std::uint16_t port) override {
    return port == kPortDacData ? read_dac_data() : in_other(port);
  }
  void out(std::uint16_t port, std::uint8_t value) override {
    if (port == kPortDacData)
      write_dac_data(value);
    else
      out_other(port, value);
  }

 private:
  std::uint8_t in_other(std::uint16_t port);
  void out_other(std::uint16_t port, std::uint8_t value);
  // A register that shapes the CPU's accesses to memory.
  void write_access_register(std::uint8_t &reg, std::uint8_t value);
  void write_crtc(std::uint8_t value);
  void write_dac_data(std::uint8_t value) {
    pending_[write_step_] = value & 0x3F;
    if (++write_step_ == 3) {
      dac_[write_index_] = {pending_[0], pending_[1], pending_[2]};
      write_step_ = 0;
      ++write_index_;  // the hardware steps on to the next entry by itself
    }
  }
  std::uint8_t read_dac_data() {
    const std::uint8_t v = dac_[read_index_][read_step_];
    if (++read_step_ == 3) {
      read_step_ = 0;
      ++read_index_;
    }
    return v;
  }
  // Input status register 1: a poll that spins waits for the next edge of the retrace instead,
  // so that retrace-paced programs sleep.
  std::uint8_t read_status();

  Machine *machine_ = nullptr;
  std::uint8_t mode_ = 3;
  Palette dac_{};
  AttributePalette attributes_{};
  std::uint8_t pel_mask_ = 0xFF;
  std::uint8_t write_index_ = 0, read_index_ = 0;
  int write_step_ = 0, read_step_ = 0;  // red, green, blue
  std::uint8_t pending_[3] = {};        // a written entry takes effect with its blue byte
  VgaRegisters regs_;
  VgaMemory memory_;
  std::uint8_t seq_index_ = 0, gc_index_ = 0, crtc_index_ = 0;
  std::uint8_t attribute_index_ = 0;
  bool attribute_data_next_ = false;  // the flip-flop of port 3C0h, reset by reading 3DAh
  bool last_retrace_ = false;
  PollPacer pacer_{32, 1000};        // on a virtual clock, a millisecond of the ISA bus's reads
  std::uint64_t retraces_seen_ = 0;  // answers that went from retrace to display
};

}  // namespace pc
