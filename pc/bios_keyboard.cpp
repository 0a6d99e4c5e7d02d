#include "bios_keyboard.h"

#include <cctype>

#include "bios_data.h"
#include "cpu.h"
#include "flags.h"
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

// The buffer where the BIOS keeps it, in its data area at 40h: the offsets of its head (the next
// key) and tail (where the next one goes) at 1Ah and 1Ch, of its 16 words from 1Eh, and of its
// start and end at 80h and 82h. Programs read the head and tail, and empty the buffer by setting
// the head to the tail. One slot stays free: 15 keys.
constexpr unsigned kHead = 0x1A, kTail = 0x1C, kStart = 0x1E, kEnd = 0x3E;

// A head or tail that a program left outside the buffer, or odd, is taken as its start.
unsigned slot(unsigned offset) {
  const unsigned at = bios_word(offset);
  return at >= kStart && at < kEnd && (at - kStart) % 2 == 0 ? at : kStart;
}

unsigned next_slot(unsigned at) {
  return at + 2 == kEnd ? kStart : at + 2;
}

}  // namespace

void BiosKeyboard::install(Machine &m) {
  *this = BiosKeyboard();
  pc_bios_data()[0x17] = 0;
  set_bios_word(kHead, kStart);
  set_bios_word(kTail, kStart);
  set_bios_word(0x80, kStart);
  set_bios_word(0x82, kEnd);
  m.vectors[0x09] = isr;
  m.vectors[0x16] = service;
}

bool BiosKeyboard::empty() const {
  return slot(kHead) == slot(kTail);
}

std::uint16_t BiosKeyboard::peek() const {
  return bios_word(slot(kHead));
}

bool BiosKeyboard::push(std::uint16_t key) {
  const unsigned tail = slot(kTail), next = next_slot(tail);
  if (next == slot(kHead)) return false;  // full: the BIOS beeps and drops the key
  set_bios_word(tail, key);
  set_bios_word(kTail, next);
  return true;
}

std::uint16_t BiosKeyboard::pop() {
  const unsigned head = slot(kHead);
  const std::uint16_t key = bios_word(head);
  set_bios_word(kHead, next_slot(head));
  return key;
}

// The shift flags as the BIOS keeps them at 417h: right and left shift, ctrl, alt, and scroll
// lock, num lock, caps lock and insert on.
std::uint8_t BiosKeyboard::shift_flags() const {
  return static_cast<std::uint8_t>(shift_r_ | shift_l_ << 1 | ctrl_ << 2 | alt_ << 3 |
                                   scroll_ << 4 | num_ << 5 | caps_ << 6 | insert_ << 7);
}

// Service 12h's AH: left and right ctrl and alt, and the lock keys held down.
std::uint8_t BiosKeyboard::extended_flags() const {
  return static_cast<std::uint8_t>(ctrl_l_ | alt_l_ << 1 | ctrl_r_ << 2 | alt_r_ << 3 |
                                   scroll_down_ << 4 | num_down_ << 5 | caps_down_ << 6);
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
      (extended ? ctrl_r_ : ctrl_l_) = make;
      ctrl_ = ctrl_l_ || ctrl_r_;
      return;
    case 0x38:
      (extended ? alt_r_ : alt_l_) = make;
      alt_ = alt_l_ || alt_r_;
      return;
    case 0x3A:
      if (make && !caps_down_) caps_ = !caps_;
      caps_down_ = make;
      return;
    case 0x45:
      if (extended) return;
      if (make && !num_down_) num_ = !num_;
      num_down_ = make;
      return;
    case 0x46:  // E0 46 is Ctrl+Break's
      if (extended) return;
      if (make && !scroll_down_) scroll_ = !scroll_;
      scroll_down_ = make;
      return;
    default:
      break;
  }
  if (!make) return;
  bool shift = shift_l_ || shift_r_;
  if (code == 0x52 && (extended || num_ == shift)) insert_ = !insert_;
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
  // The grey keys of the enhanced keyboard: E0h as the character of those without one, and as
  // the scan code of the keypad's Enter and slash.
  if (extended && (code == 0x1C || code == 0x35))
    code = 0xE0;
  else if (extended && ch == 0)
    ch = 0xE0;
  push(static_cast<std::uint16_t>(code << 8 | ch));
}

// Services 00h and 01h give the keys of the old keyboard only: the grey keys as the ones they
// double.
std::uint16_t BiosKeyboard::plain(std::uint16_t key) {
  if (key >> 8 == 0xE0)
    return static_cast<std::uint16_t>(((key & 0xFF) == '/' ? 0x3500 : 0x1C00) | (key & 0xFF));
  if ((key & 0xFF) == 0xE0 && key >> 8) return key & 0xFF00;
  return key;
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
      r.x.ax = r.h.ah == 0x10 ? k.pop() : plain(k.pop());
      break;
    case 0x02:  // the shift flags
      r.h.al = k.shift_flags();
      break;
    case 0x12:
      r.h.al = k.shift_flags();
      r.h.ah = k.extended_flags();
      break;
    case 0x05:  // CH scan code, CL character into the buffer; AL 1 when it is full
      r.h.al = !k.push(r.x.cx);
      break;
    case 0x01:  // is a key waiting? The zero flag (and AX = 0) when none
    case 0x11: {
      const Nanos own = m.poll_begin();
      if (k.pacer_.spinning(k.empty(), own)) {
        m.wait(m.host().now() + kFrameNs, true, true, true);
        k.pacer_.changed(k.empty());
      }
      m.poll_end();
      r.x.ax = k.empty() ? 0 : r.h.ah == 0x11 ? k.peek() : plain(k.peek());
      set_zero(r, k.empty());
      break;
    }
    default:
      break;
  }
}

}  // namespace pc
