#include "bios_keyboard.h"

#include <cctype>

#include "cpu.h"
#include "keyboard.h"
#include "machine.h"
#include "memory.h"
#include "ports.h"

namespace pc {
namespace {

// Scan code set 1 to characters on a US keyboard, without and with shift; 0 is no character.
constexpr char kPlain[0x3A] = {0,   27,  '1', '2', '3',  '4', '5', '6',  '7', '8', '9', '0',
                               '-', '=', 8,   9,   'q',  'w', 'e', 'r',  't', 'y', 'u', 'i',
                               'o', 'p', '[', ']', 13,   0,   'a', 's',  'd', 'f', 'g', 'h',
                               'j', 'k', 'l', ';', '\'', '`', 0,   '\\', 'z', 'x', 'c', 'v',
                               'b', 'n', 'm', ',', '.',  '/', 0,   '*',  0,   ' '};
constexpr char kShifted[0x3A] = {0,   27,  '!', '@', '#', '$', '%', '^', '&', '*', '(', ')',
                                 '_', '+', 8,   0,   'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I',
                                 'O', 'P', '{', '}', 13,  0,   'A', 'S', 'D', 'F', 'G', 'H',
                                 'J', 'K', 'L', ':', '"', '~', 0,   '|', 'Z', 'X', 'C', 'V',
                                 'B', 'N', 'M', '<', '>', '?', 0,   '*', 0,   ' '};
// Keypad 47h..53h with Num Lock on.
constexpr char kKeypad[13] = {'7', '8', '9', '-', '4', '5', '6', '+', '1', '2', '3', '0', '.'};

}  // namespace

void BiosKeyboard::install(Machine &m) {
  *this = BiosKeyboard();
  pc_bios_data()[0x17] = 0;
  m.vectors[0x09] = isr;
  m.vectors[0x16] = service;
}

void BiosKeyboard::push(std::uint16_t key) {
  int next = (tail_ + 1) % 16;
  if (next == head_) return;  // full: the BIOS beeps and drops the key
  buffer_[tail_] = key;
  tail_ = next;
}

std::uint16_t BiosKeyboard::pop() {
  std::uint16_t key = buffer_[head_];
  head_ = (head_ + 1) % 16;
  return key;
}

// The shift flags as the BIOS keeps them at 417h: right and left shift, ctrl, alt, num lock and
// caps lock.
std::uint8_t BiosKeyboard::shift_flags() const {
  return static_cast<std::uint8_t>(shift_r_ | shift_l_ << 1 | ctrl_ << 2 | alt_ << 3 | num_ << 5 |
                                   caps_ << 6);
}

void BiosKeyboard::scan_code(std::uint8_t byte) {
  take(byte);
  pc_bios_data()[0x17] = shift_flags();
}

void BiosKeyboard::take(std::uint8_t byte) {
  if (byte == 0xE0 || byte == 0xE1) {
    extended_ = true;
    return;
  }
  bool extended = extended_;
  extended_ = false;
  bool make = !(byte & 0x80);
  std::uint8_t code = byte & 0x7F;
  switch (code) {
    case 0x2A:
      if (!extended) shift_l_ = make;  // E0 2A is a fake shift of the grey keys
      return;
    case 0x36:
      shift_r_ = make;
      return;
    case 0x1D:
      ctrl_ = make;
      return;
    case 0x38:
      alt_ = make;
      return;
    case 0x3A:
      if (make) caps_ = !caps_;
      return;
    case 0x45:
      if (make && !extended) num_ = !num_;
      return;
    default:
      break;
  }
  if (!make) return;
  bool shift = shift_l_ || shift_r_;
  std::uint8_t ch = 0;
  if (code == 0x35 && extended) {
    ch = '/';
  } else if (code == 0x1C) {
    ch = ctrl_ ? 10 : 13;
  } else if (code >= 0x47 && code <= 0x53 && code != 0x4A && code != 0x4E && !extended) {
    if (num_ != shift) ch = kKeypad[code - 0x47];
  } else if (code < sizeof kPlain) {
    ch = static_cast<std::uint8_t>(shift ? kShifted[code] : kPlain[code]);
    if (caps_ && std::isalpha(ch)) ch ^= 0x20;
    if (ctrl_ && std::isalpha(ch)) ch = static_cast<std::uint8_t>(std::toupper(ch) - '@');
    if (alt_ && ch != 27) ch = 0;
  } else if (code == 0x4A || code == 0x4E) {
    ch = code == 0x4A ? '-' : '+';
  }
  push(static_cast<std::uint16_t>(code << 8 | ch));
}

void BiosKeyboard::isr() {
  cpu::Guard guard;
  std::uint8_t byte = inportb(kPortKeyboardData);
  Machine::get().bios_keyboard.scan_code(byte);
  outportb(kPortPicCommand, kEndOfInterrupt);
}

// The BIOS lets interrupts in while it waits for a key, whatever the caller's flag.
void BiosKeyboard::service() {
  cpu::Guard guard;
  Machine &m = Machine::get();
  BiosKeyboard &k = m.bios_keyboard;
  pc_regs &r = *pc_isr_regs();
  switch (r.h.ah) {
    case 0x00:  // read a key, waiting for one
    case 0x10:
      while (k.empty()) m.wait(kForever, true, true, true);
      r.x.ax = k.pop();
      break;
    case 0x02:  // the shift flags
    case 0x12:
      r.h.al = k.shift_flags();
      break;
    case 0x01:  // is a key waiting? AX = 0 when none
    case 0x11: {
      const Nanos own = m.poll_begin();
      if (k.pacer_.spinning(k.empty(), own)) {
        m.wait(m.host().now() + kFrameNs, true, true, true);
        k.pacer_.changed(k.empty());
      }
      m.poll_end();
      r.x.ax = k.empty() ? 0 : k.peek();
      break;
    }
    default:
      break;
  }
}

}  // namespace pc
