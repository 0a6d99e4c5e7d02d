// The C library functions of the DOS compilers that Linux's does not have, and the BIOS's
// keyboard and tick count through its interrupts.
#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "bios.h"
#include "mem.h"
#include "pc.h"
#include "pc/interrupts.h"

extern "C" {

int vgakit_dos_random(int num) {
  // A zero or negative num gives 0 instead of dividing by zero; a positive one gives 0 to num - 1.
  return num > 0 ? std::rand() % num : 0;
}

void randomize(void) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

char *ultoa(unsigned long value, char *s, int radix) {
  // Radix 0 would divide by zero and radix 1 would never end the loop; past 36 the letters run
  // out.
  if (radix < 2 || radix > 36) radix = 10;
  // Radix 2 needs the most room, one character for each bit of the value.
  char digits[8 * sizeof value + 1];
  int n = 0;
  // Digits come out lowest first and are reversed below: 26 in radix 16 gives 'a', then '1', so
  // "1a". Testing at the end lets 0 still produce "0".
  do {
    const int d = static_cast<int>(value % static_cast<unsigned>(radix));
    digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
    value /= static_cast<unsigned>(radix);
  } while (value);
  for (int i = 0; i < n; ++i) s[i] = digits[n - 1 - i];
  s[n] = '\0';
  return s;
}

// In other radixes a negative value is its bits: 32 of them for a long that fits, as DOS's long
// had.
char *ltoa(long value, char *s, int radix) {
  if (radix == 10 && value < 0) {
    s[0] = '-';
    // Negating in unsigned arithmetic keeps the most negative long from overflowing.
    ultoa(0ul - static_cast<unsigned long>(value), s + 1, radix);
    return s;
  }
  // Cutting to 32 bits makes -1 in radix 16 "ffffffff" even where long has 64 bits.
  if (value < 0 && value >= INT32_MIN) return ultoa(static_cast<std::uint32_t>(value), s, radix);
  return ultoa(static_cast<unsigned long>(value), s, radix);
}

char *itoa(int value, char *s, int radix) {
  return radix == 10 ? ltoa(value, s, radix) : ultoa(static_cast<unsigned>(value), s, radix);
}

char *strupr(char *s) {
  // The cast matters for characters above 127: a negative char is outside what toupper accepts.
  for (char *p = s; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return s;
}

char *strlwr(char *s) {
  for (char *p = s; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return s;
}

char *strrev(char *s) {
  std::reverse(s, s + std::strlen(s));
  return s;
}

int memicmp(const void *a, const void *b, std::size_t n) {
  const auto *p = static_cast<const unsigned char *>(a), *q = static_cast<const unsigned char *>(b);
  for (std::size_t i = 0; i < n; ++i) {
    // The sign of the first difference, taken in lower case, orders the blocks.
    const int d = std::tolower(p[i]) - std::tolower(q[i]);
    if (d) return d;
  }
  return 0;
}

unsigned _rotl(unsigned value, int shift) {
  return std::rotl(value, shift);
}
unsigned _rotr(unsigned value, int shift) {
  return std::rotr(value, shift);
}
unsigned long _lrotl(unsigned long value, int shift) {
  // Where long has 64 bits, the top bit must still wrap at bit 31: 0x80000000 rotated left by 1
  // gives 1.
  return std::rotl(static_cast<std::uint32_t>(value), shift);
}
unsigned long _lrotr(unsigned long value, int shift) {
  return std::rotr(static_cast<std::uint32_t>(value), shift);
}

namespace {
unsigned short bios_ax(int vector) {
  pc_regs r{};
  pc_int(vector, &r);
  return r.x.ax;
}
}  // namespace

int biosequip(void) {
  return bios_ax(0x11);
}
unsigned short _bios_equiplist(void) {
  return bios_ax(0x11);
}
int biosmemory(void) {
  return bios_ax(0x12);
}
unsigned short _bios_memsize(void) {
  return bios_ax(0x12);
}

// The current drive as interrupt 21h's function 19h says (0 for A:, always C:); the drives A:
// to C: are counted.
constexpr int kDrives = 3;

int getdisk(void) {
  pc_regs r{};
  r.h.ah = 0x19;
  pc_int(0x21, &r);
  return r.h.al;
}
int setdisk(int) {
  // The requested drive is ignored, so the current one stays as it was.
  return kDrives;
}
int _getdrive(void) {
  // getdisk counts from 0 and this from 1, so C: is 2 there and 3 here.
  return getdisk() + 1;
}
int _chdrive(int drive) {
  // Only the drive that is already current can be chosen.
  return drive == _getdrive() ? 0 : -1;
}
void _dos_getdrive(unsigned *drive) {
  *drive = static_cast<unsigned>(_getdrive());
}
void _dos_setdrive(unsigned, unsigned *drives) {
  *drives = kDrives;
}

namespace {
// The local time now in a format of 8 characters.
char *stamp(char *out, const char *format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Nine bytes hold the 8 characters and the terminator, so the caller's buffer needs that much.
  std::strftime(out, 9, format, &tm);
  return out;
}
}  // namespace

char *_strdate(char *date) {
  return stamp(date, "%m/%d/%y");
}

char *_strtime(char *time) {
  return stamp(time, "%H:%M:%S");
}

int bioskey(int cmd) {
  pc_regs r{};
  r.h.ah = static_cast<unsigned char>(cmd);
  pc_int(0x16, &r);
  // Command 2 asks for the shift state, which is in AL alone; other commands return scan code and
  // character together.
  return cmd == 2 ? r.h.al : r.x.ax;
}

int getkey(void) {
  pc_regs r{};
  pc_int(0x16, &r);
  // A key without a character has AL 0 and is told apart by its scan code plus 0x100: F1, scan
  // code 3Bh, gives 0x13B.
  return r.h.al ? r.h.al : 0x100 | r.h.ah;
}

int getxkey(void) {
  pc_regs r{};
  r.h.ah = 0x10;
  pc_int(0x16, &r);
  // AL of E0h with a scan code marks an extended key, put at 0x200 and up: the grey up arrow, 48h,
  // gives 0x248. E0h with no scan code is an ordinary character.
  return r.h.al == 0xE0 && r.h.ah ? 0x200 | r.h.ah : r.h.al ? r.h.al : 0x100 | r.h.ah;
}

void setmem(void *dest, unsigned length, char value) {
  std::memset(dest, value, length);
}

void movmem(const void *src, void *dest, unsigned length) {
  // Source comes first here, the reverse of memmove; the blocks may overlap.
  std::memmove(dest, src, length);
}

unsigned short _bios_keybrd(unsigned service) {
  pc_regs r{};
  r.h.ah = static_cast<unsigned char>(service);
  pc_int(0x16, &r);
  // The mask ignores the high digit, so the enhanced keyboard's form of the shift service also
  // returns AL alone.
  return (service & 0x0F) == _KEYBRD_SHIFTSTATUS ? r.h.al : r.x.ax;
}

unsigned short _bios_timeofday(unsigned service, long *ticks) {
  pc_regs r{};
  r.h.ah = static_cast<unsigned char>(service);
  if (service == _TIME_SETCLOCK) {
    // The count travels as CX:DX: 0x12345 goes as CX 1 and DX 0x2345.
    r.x.cx = static_cast<unsigned short>(*ticks >> 16);
    r.x.dx = static_cast<unsigned short>(*ticks);
  }
  pc_int(0x1A, &r);
  // Only a read writes to ticks, and it returns AL, the midnight flag.
  if (service != _TIME_GETCLOCK) return 0;
  *ticks = static_cast<long>(r.x.cx) << 16 | r.x.dx;
  return r.h.al;
}

long biostime(int cmd, long newtime) {
  pc_regs r{};
  r.h.ah = static_cast<unsigned char>(cmd);
  // The halves are loaded whatever the command; a read replaces them with the current count.
  r.x.cx = static_cast<unsigned short>(newtime >> 16);
  r.x.dx = static_cast<unsigned short>(newtime);
  pc_int(0x1A, &r);
  return static_cast<long>(r.x.cx) << 16 | r.x.dx;
}

}  // extern "C"
