// The DPMI host's memory services. Memory is flat and already the program's: there are no
// physical mappings or descriptors to give, and each call for one fails as a host without them
// does; nothing is paged out, so locking succeeds. DOS/4GW programs reach the host through
// interrupt 31h with int386 and int386x: its conventional memory, real-mode segments and
// real-mode interrupts are served, the selector of a segment being the segment itself.
#include "dpmi.h"

#include "dos.h"
#include "runtime.h"

namespace {

void answer(union REGS &r, bool ok, unsigned error = 0x8011) {
  r.x.cflag = ok ? 0 : 1;
  r.x.flags = (r.x.flags & ~1u) | r.x.cflag;
  if (!ok) r.x.ax = static_cast<unsigned short>(error);
}

}  // namespace

namespace dos {

void dpmi_host(union REGS &r, const struct SREGS *s) {
  switch (r.x.ax) {
    case 0x0002:  // the selector of real-mode segment BX
      r.x.ax = r.x.bx;
      return answer(r, true);
    case 0x0100: {  // BX paragraphs of conventional memory: AX the segment, DX its selector
      unsigned segment;
      const unsigned error = _dos_allocmem(r.x.bx, &segment);
      if (error) {
        r.x.bx = static_cast<unsigned short>(segment);
        return answer(r, false, error);
      }
      r.x.ax = r.x.dx = static_cast<unsigned short>(segment);
      return answer(r, true);
    }
    case 0x0101: {  // frees the block of selector DX
      const unsigned error = _dos_freemem(r.x.dx);
      return answer(r, error == 0, error);
    }
    case 0x0300:  // real-mode interrupt BL with the registers at ES:EDI
      if (!s) return answer(r, false);
      __dpmi_int(r.h.bl, static_cast<__dpmi_regs *>(vgakit_dos_far(s->es, r.x.edi)));
      return answer(r, true);
    default:  // descriptors, memory beyond the first megabyte, physical mappings
      return answer(r, false);
  }
}

}  // namespace dos

extern "C" {

int __dpmi_physical_address_mapping(__dpmi_meminfo *) {
  return -1;
}
int __dpmi_free_physical_address_mapping(__dpmi_meminfo *) {
  return -1;
}
int __dpmi_lock_linear_region(__dpmi_meminfo *) {
  return 0;
}
int __dpmi_unlock_linear_region(__dpmi_meminfo *) {
  return 0;
}
int __dpmi_allocate_ldt_descriptors(int) {
  return -1;
}
int __dpmi_free_ldt_descriptor(int) {
  return -1;
}
int __dpmi_set_segment_base_address(int, unsigned long) {
  return -1;
}
int __dpmi_get_segment_base_address(int, unsigned long *) {
  return -1;
}
int __dpmi_set_segment_limit(int, unsigned long) {
  return -1;
}

}  // extern "C"
