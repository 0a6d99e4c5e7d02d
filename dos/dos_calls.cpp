// DOS's date, time and memory blocks through interrupt 21h, as the compilers' and DJGPP's
// libraries asked.
#include <ctime>

#include "dos.h"
#include "dpmi.h"
#include "pc/interrupts.h"

namespace {

// The registers come in by value, so the caller's set stays unchanged and the answer is read from
// the returned copy.
pc_regs dos(unsigned char ah, pc_regs r = {}) {
  r.h.ah = ah;
  pc_int(0x21, &r);
  return r;
}

// Function 2Ch answers in the same layout, which _dos_gettime and gettime read back.
pc_regs time_regs(unsigned char hour, unsigned char minute, unsigned char second,
                  unsigned char hundredths) {
  pc_regs r{};
  r.h.ch = hour;
  r.h.cl = minute;
  r.h.dh = second;
  r.h.dl = hundredths;
  return r;
}

// CX takes the whole year, 1995 as 1995, not a count from 1980.
pc_regs date_regs(unsigned year, unsigned char month, unsigned char day) {
  pc_regs r{};
  r.x.cx = static_cast<unsigned short>(year);
  r.h.dh = month;
  r.h.dl = day;
  return r;
}

}  // namespace

extern "C" {

unsigned char _osmajor = 5, _osminor = 0;
// The major version is the low byte and the minor the next, so 5.0 is 5 + 0 * 256; keep it in step
// with the two bytes above.
unsigned int _version = 5;

void _dos_gettime(struct dostime_t *t) {
  const pc_regs r = dos(0x2C);
  *t = {r.h.ch, r.h.cl, r.h.dh, r.h.dl};
}

void _dos_getdate(struct dosdate_t *d) {
  const pc_regs r = dos(0x2A);
  d->day = r.h.dl;
  d->month = r.h.dh;
  d->year = r.x.cx;
  d->dayofweek = r.h.al;
}

// DOS answers AL FFh for a time or date that is none; the libraries gave its error 13.
unsigned _dos_settime(struct dostime_t *t) {
  return dos(0x2D, time_regs(t->hour, t->minute, t->second, t->hsecond)).h.al ? 13 : 0;
}

unsigned _dos_setdate(struct dosdate_t *d) {
  return dos(0x2B, date_regs(d->year, d->month, d->day)).h.al ? 13 : 0;
}

void gettime(struct time *t) {
  const pc_regs r = dos(0x2C);
  t->ti_hour = r.h.ch;
  t->ti_min = r.h.cl;
  t->ti_sec = r.h.dh;
  t->ti_hund = r.h.dl;
}

void vgakit_dos_getdate(struct date *d) {
  const pc_regs r = dos(0x2A);
  d->da_year = r.x.cx;
  d->da_mon = static_cast<char>(r.h.dh);
  d->da_day = static_cast<char>(r.h.dl);
}

void settime(struct time *t) {
  // The answer in AL is dropped, so a refused time goes unreported here, unlike in _dos_settime.
  dos(0x2D, time_regs(t->ti_hour, t->ti_min, t->ti_sec, t->ti_hund));
}

void setdate(struct date *d) {
  dos(0x2B, date_regs(static_cast<unsigned>(d->da_year), static_cast<unsigned char>(d->da_mon),
                      static_cast<unsigned char>(d->da_day)));
}

// `size` counts paragraphs of 16 bytes: 100 asks for 1600 bytes. With carry clear, *segment is the
// new block and the result 0; with carry set, *segment is the largest free block's size and the
// result DOS's error. Test the result before using *segment as a segment.
unsigned _dos_allocmem(unsigned size, unsigned *segment) {
  pc_regs r{};
  r.x.bx = static_cast<unsigned short>(size);
  r = dos(0x48, r);
  *segment = r.x.cflag ? r.x.bx : r.x.ax;
  return r.x.cflag ? r.x.ax : 0;
}

unsigned _dos_freemem(unsigned segment) {
  pc_regs r{};
  r.ptr.data = vgakit_dos_far(segment, 0);  // ES, as regs.cpp hands it
  r = dos(0x49, r);
  return r.x.cflag ? r.x.ax : 0;
}

// Success is -1 here, and a failure returns the largest size to be had. The local `got` keeps the
// caller's *segment untouched on failure.
int allocmem(unsigned size, unsigned *segment) {
  unsigned got;
  if (_dos_allocmem(size, &got)) return static_cast<int>(got);
  *segment = got;
  return -1;
}

int freemem(unsigned segment) {
  return _dos_freemem(segment) ? -1 : 0;
}

// The segment serves as its own selector, so __dpmi_free_dos_memory can hand it straight to
// _dos_freemem. On failure *selector holds the largest free size.
int __dpmi_allocate_dos_memory(int paragraphs, int *selector) {
  unsigned got;
  if (_dos_allocmem(static_cast<unsigned>(paragraphs), &got)) {
    *selector = static_cast<int>(got);
    return -1;
  }
  *selector = static_cast<int>(got);
  return static_cast<int>(got);
}

int __dpmi_free_dos_memory(int selector) {
  return _dos_freemem(static_cast<unsigned>(selector)) ? -1 : 0;
}

int _go32_dpmi_allocate_dos_memory(_go32_dpmi_seginfo *info) {
  unsigned got;
  const unsigned error = _dos_allocmem(static_cast<unsigned>(info->size), &got);
  if (error) {
    // The largest free size replaces the request, so the caller can ask again with it.
    info->size = got;
    return static_cast<int>(error);
  }
  info->rm_segment = static_cast<unsigned short>(got);
  info->rm_offset = 0;
  info->pm_selector = static_cast<unsigned short>(got);
  return 0;
}

int _go32_dpmi_free_dos_memory(_go32_dpmi_seginfo *info) {
  return static_cast<int>(_dos_freemem(info->rm_segment));
}

long dostounix(struct date *d, struct time *t) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0: March 1995 becomes 95 and 2.
  tm.tm_year = d->da_year - 1900;
  tm.tm_mon = d->da_mon - 1;
  tm.tm_mday = d->da_day;
  tm.tm_hour = t->ti_hour;
  tm.tm_min = t->ti_min;
  tm.tm_sec = t->ti_sec;
  // Negative lets mktime decide whether summer time held on that local date.
  tm.tm_isdst = -1;
  return static_cast<long>(std::mktime(&tm));
}

void unixtodos(long seconds, struct date *d, struct time *t) {
  const std::time_t at = seconds;
  std::tm tm{};
  localtime_r(&at, &tm);
  d->da_year = tm.tm_year + 1900;
  d->da_mon = static_cast<char>(tm.tm_mon + 1);
  d->da_day = static_cast<char>(tm.tm_mday);
  t->ti_hour = static_cast<unsigned char>(tm.tm_hour);
  t->ti_min = static_cast<unsigned char>(tm.tm_min);
  t->ti_sec = static_cast<unsigned char>(tm.tm_sec);
  // Whole seconds carry no hundredths.
  t->ti_hund = 0;
}

namespace {
int break_checking = 0;  // DOS's BREAK, off at the start
}  // namespace

int getcbrk(void) {
  return break_checking;
}

int setcbrk(int value) {
  // Any nonzero value is stored and returned as 1.
  return break_checking = value != 0;
}

// The handlers are not kept, so the resume and return calls have nothing to act on.
void harderr(int (*)(int, int, int, int)) {}
void hardresume(int) {}
void hardretn(int) {}
void _harderr(void (*)(unsigned, unsigned, unsigned *)) {}
void _hardresume(int) {}
void _hardretn(int) {}

unsigned getpsp(void) {
  return dos(0x62).x.bx;
}

}  // extern "C"
