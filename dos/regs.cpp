// The compilers' interrupt calls, onto the PC's pc_int.
#include <cstdint>

#include "dos.h"
#include "dpmi.h"
#include "pc/interrupts.h"

namespace {

// Services that take or give a far pointer: DOS's in DS:DX, every other one's in ES:DX; the
// vector that interrupt 21h AH 35h gives back is in ES:BX.
pc_regs to_pc(int n, const union REGS &in, const struct SREGS *s) {
  pc_regs r{};
  r.x.ax = in.x.ax;
  r.x.bx = in.x.bx;
  r.x.cx = in.x.cx;
  r.x.dx = in.x.dx;
  r.x.si = in.x.si;
  r.x.di = in.x.di;
  r.x.flags = static_cast<std::uint16_t>(in.x.flags);
  if (s) r.ptr.data = vgakit_dos_far(n == 0x21 ? s->ds : s->es, in.x.dx);
  return r;
}

void from_pc(int n, const pc_regs &r, union REGS &out, struct SREGS *s) {
  out.x.ax = r.x.ax;
  out.x.bx = r.x.bx;
  out.x.cx = r.x.cx;
  out.x.dx = r.x.dx;
  out.x.si = r.x.si;
  out.x.di = r.x.di;
  out.x.cflag = r.x.cflag;
  out.x.flags = r.x.flags;
  if (s && n == 0x21 && r.h.ah == 0x35) {
    const void *code = reinterpret_cast<const void *>(r.ptr.code);
    s->es = vgakit_dos_fp_seg(code);
    out.x.bx = static_cast<unsigned short>(vgakit_dos_fp_off(code));
  }
}

int call(int n, union REGS *in, union REGS *out, struct SREGS *s) {
  pc_regs r = to_pc(n, *in, s);
  pc_int(n, &r);
  from_pc(n, r, *out, s);
  return out->x.ax;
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
  call(vector, &r, &r, &s);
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

}  // extern "C"
