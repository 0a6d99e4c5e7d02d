// DOS's console functions (interrupt 21h AH 01h to 0Ch): characters from the keyboard through
// the BIOS (interrupt 16h, so the reads wait as it does, interrupts coming in meanwhile) and to
// standard output, which is the console unless the program's output goes to a file or a pipe.
#include <cstdio>
#include <cstring>

#include "dos_services.h"
#include "flags.h"

namespace pc {
namespace {

int pending_scan = -1;  // an extended key's scan code, owed after its 0

void put(std::uint8_t ch) {
  std::fputc(ch, stdout);
}

bool key_waiting() {
  if (pending_scan >= 0) return true;
  pc_regs k{};
  k.h.ah = 0x01;
  pc_int(0x16, &k);
  return !(k.x.flags & 0x40);
}

// Waits for a key: its character, or 0 and then its scan code for a key without one.
std::uint8_t read_key() {
  if (pending_scan >= 0) {
    const auto scan = static_cast<std::uint8_t>(pending_scan);
    pending_scan = -1;
    return scan;
  }
  pc_regs k{};
  k.h.ah = 0x00;
  pc_int(0x16, &k);
  if (k.h.al == 0) pending_scan = k.h.ah;
  return k.h.al;
}

// AH 0Ah: a line into the buffer at DS:DX (its size at 0, the count without the CR given at 1,
// the characters from 2 and a CR after them), echoed; Backspace takes back a character, Enter
// ends the line, and characters beyond the size are refused.
void read_line(std::uint8_t *buffer) {
  const int size = buffer[0];
  if (size == 0) return;
  int n = 0;
  while (true) {
    const std::uint8_t ch = read_key();
    if (ch == 0) {  // an extended key: DOS's editing keys are not served
      read_key();
      continue;
    }
    if (ch == '\r') break;
    if (ch == '\b') {
      if (n > 0) {
        --n;
        std::fputs("\b \b", stdout);
      }
      continue;
    }
    if (n + 1 >= size) continue;
    buffer[2 + n++] = ch;
    put(ch);
  }
  buffer[2 + n] = '\r';
  buffer[1] = static_cast<std::uint8_t>(n);
  put('\r');
}

}  // namespace

void reset_dos_console() {
  pending_scan = -1;
}

bool dos_console(pc_regs &r) {
  switch (r.h.ah) {
    case 0x01:  // a key, echoed
      r.h.al = read_key();
      if (r.h.al) put(r.h.al);
      return true;
    case 0x02:  // DL to standard output
      put(r.h.dl);
      return true;
    case 0x06:  // DL FFh: a key if one is waiting (else the zero flag); any other DL is written
      if (r.h.dl != 0xFF) {
        put(r.h.dl);
        return true;
      }
      set_zero(r, !key_waiting());
      r.h.al = r.x.flags & 0x40 ? 0 : read_key();
      return true;
    case 0x07:  // a key, without echo
    case 0x08:
      r.h.al = read_key();
      return true;
    case 0x09: {  // the string at DS:DX, up to a '$'
      const auto *s = static_cast<const char *>(r.ptr.data);
      if (!s) return true;
      const char *end = static_cast<const char *>(std::memchr(s, '$', 0x10000));
      std::fwrite(s, 1, end ? static_cast<std::size_t>(end - s) : 0, stdout);
      r.h.al = '$';
      return true;
    }
    case 0x0A:
      if (r.ptr.data) read_line(static_cast<std::uint8_t *>(const_cast<void *>(r.ptr.data)));
      return true;
    case 0x0B:  // AL FFh when a key is waiting
      r.h.al = key_waiting() ? 0xFF : 0;
      return true;
    case 0x0C: {  // empties the keyboard's buffer, then function AL
      pending_scan = -1;
      while (key_waiting()) read_key();
      pending_scan = -1;
      const std::uint8_t f = r.h.al;
      if (f != 0x01 && f != 0x06 && f != 0x07 && f != 0x08 && f != 0x0A) return true;
      r.h.ah = f;
      dos_console(r);
      r.h.ah = 0x0C;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pc
