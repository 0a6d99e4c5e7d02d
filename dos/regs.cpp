// The compilers' interrupt calls, onto the PC's pc_int.
#include <cstdint>

#include "dos.h"
#include "dpmi.h"
#include "pc/interrupts.h"
#include "runtime.h"

namespace {

// Services that take or give a far pointer: DOS's in DS:DX (a block's segment in ES for AH 49h
// and 4Ah), the video BIOS's string in ES:BP, every other one's in ES:DX; DOS gives back ES:BX
// (AH 2Fh and 35h), the video BIOS's fonts ES:BP. Only DJGPP's registers have a BP.
bool takes_es(int n, const union REGS &in) {
  return n == 0x21 && (in.h.ah == 0x49 || in.h.ah == 0x4A);
}

pc_regs to_pc(int n, const union REGS &in, const struct SREGS *s, unsigned bp) {
  pc_regs r{};
  r.x.ax = in.x.ax;
  r.x.bx = in.x.bx;
  r.x.cx = in.x.cx;
  r.x.dx = in.x.dx;
  r.x.si = in.x.si;
  r.x.di = in.x.di;
  r.x.flags = static_cast<std::uint16_t>(in.x.flags);
  if (!s) return r;
  if (takes_es(n, in))
    r.ptr.data = vgakit_dos_far(s->es, 0);
  else if (n == 0x10 && in.h.ah == 0x13)
    r.ptr.data = vgakit_dos_far(s->es, bp);
  else
    r.ptr.data = vgakit_dos_far(n == 0x21 ? s->ds : s->es, in.x.dx);
  return r;
}

// The far pointer a service gave back, as segment and offset; false for none.
bool far_out(int n, const union REGS &in, const pc_regs &r, unsigned &seg, unsigned &off) {
  const bool dos = n == 0x21 && (in.h.ah == 0x35 || in.h.ah == 0x2F);
  const bool font = n == 0x10 && in.x.ax == 0x1130;
  if (!dos && !font) return false;
  const void *p = reinterpret_cast<const void *>(r.ptr.code);
  seg = vgakit_dos_fp_seg(p);
  off = vgakit_dos_fp_off(p);
  return true;
}

void from_pc(int n, const union REGS &in, const pc_regs &r, union REGS &out, struct SREGS *s,
             unsigned *bp) {
  out.x.ax = r.x.ax;
  out.x.bx = r.x.bx;
  out.x.cx = r.x.cx;
  out.x.dx = r.x.dx;
  out.x.si = r.x.si;
  out.x.di = r.x.di;
  out.x.cflag = r.x.cflag;
  out.x.flags = r.x.flags;
  unsigned seg, off;
  if (!s || !far_out(n, in, r, seg, off)) return;
  s->es = seg;
  if (n == 0x21)
    out.x.bx = static_cast<unsigned short>(off);
  else if (bp)
    *bp = off;
}

int call(int n, union REGS *in, union REGS *out, struct SREGS *s, unsigned *bp = nullptr) {
  const union REGS given = *in;
  if (n == 0x31) {  // the DPMI host, which is the runtime's, not the PC's
    *out = given;
    dos::dpmi_host(*out, s);
    return out->x.ax;
  }
  pc_regs r = to_pc(n, given, s, bp ? *bp : 0);
  pc_int(n, &r);
  from_pc(n, given, r, *out, s, bp);
  return out->x.ax;
}

// Every register at once (intr, the pseudo-registers): the carry in the flags' bit 0 too.
void call_all(int n, union REGS &r, struct SREGS &s, unsigned &bp) {
  call(n, &r, &r, &s, &bp);
  r.x.flags = (r.x.flags & ~1u) | (r.x.cflag ? 1u : 0u);
}

}  // namespace

extern "C" {

int int86(int intno, union REGS *in, union REGS *out) {
  return call(intno, in, out, nullptr);
}
int int86x(int intno, union REGS *in, union REGS *out, struct SREGS *s) {
  return call(intno, in, out, s);
}
int int386(int intno, union REGS *in, union REGS *out) {
  return call(intno, in, out, nullptr);
}
int int386x(int intno, union REGS *in, union REGS *out, struct SREGS *s) {
  return call(intno, in, out, s);
}
int intdos(union REGS *in, union REGS *out) {
  return call(0x21, in, out, nullptr);
}
int intdosx(union REGS *in, union REGS *out, struct SREGS *s) {
  return call(0x21, in, out, s);
}

// There are no segments of the program's own: every segment register reads the one that
// addresses ordinary pointers.
void segread(struct SREGS *s) {
  s->es = s->cs = s->ss = s->ds = s->fs = s->gs = 0;
}

int __dpmi_int(int vector, __dpmi_regs *regs) {
  union REGS r {};
  struct SREGS s {};
  r.x.ax = regs->x.ax;
  r.x.bx = regs->x.bx;
  r.x.cx = regs->x.cx;
  r.x.dx = regs->x.dx;
  r.x.si = regs->x.si;
  r.x.di = regs->x.di;
  s.es = regs->x.es;
  s.ds = regs->x.ds;
  unsigned bp = regs->x.bp;
  call(vector, &r, &r, &s, &bp);
  regs->x.bp = static_cast<unsigned short>(bp);
  regs->x.ax = r.x.ax;
  regs->x.bx = r.x.bx;
  regs->x.cx = r.x.cx;
  regs->x.dx = r.x.dx;
  regs->x.si = r.x.si;
  regs->x.di = r.x.di;
  regs->x.es = static_cast<unsigned short>(s.es);
  regs->x.flags = static_cast<unsigned short>(r.x.flags);
  return 0;
}

// Watcom's union REGPACK has the same slots in the same order (regs.h).
void intr(int intno, struct REGPACK *p) {
  union REGS r {};
  struct SREGS s {};
  r.x.ax = static_cast<unsigned short>(p->r_ax);
  r.x.bx = static_cast<unsigned short>(p->r_bx);
  r.x.cx = static_cast<unsigned short>(p->r_cx);
  r.x.dx = static_cast<unsigned short>(p->r_dx);
  r.x.si = static_cast<unsigned short>(p->r_si);
  r.x.di = static_cast<unsigned short>(p->r_di);
  r.x.flags = p->r_flags;
  s.ds = p->r_ds;
  s.es = p->r_es;
  unsigned bp = p->r_bp & 0xFFFF;
  call_all(intno, r, s, bp);
  p->r_ax = r.x.ax;
  p->r_bx = r.x.bx;
  p->r_cx = r.x.cx;
  p->r_dx = r.x.dx;
  p->r_si = r.x.si;
  p->r_di = r.x.di;
  p->r_bp = bp;
  p->r_ds = s.ds;
  p->r_es = s.es;
  p->r_flags = r.x.flags;
}

union REGS vgakit_dos_pseudo;
struct SREGS vgakit_dos_pseudo_segments;
unsigned int vgakit_dos_pseudo_bp;

void geninterrupt(int intno) {
  call_all(intno, vgakit_dos_pseudo, vgakit_dos_pseudo_segments, vgakit_dos_pseudo_bp);
}

}  // extern "C"
