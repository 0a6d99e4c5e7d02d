/* DJGPP's dpmi.h: real-mode interrupts with the registers of a DPMI call. */
#ifndef VGAKIT_DOS_DPMI_H
#define VGAKIT_DOS_DPMI_H

#include "vgakit_dos/begin.h"

#define VGAKIT_DOS_DPMI_WORD(x) unsigned short x, x##_hi
typedef union {
  struct {
    unsigned int edi, esi, ebp, res, ebx, edx, ecx, eax;
    unsigned short flags, es, ds, fs, gs, ip, cs, sp, ss;
  } d;
  struct {
    VGAKIT_DOS_DPMI_WORD(di);
    VGAKIT_DOS_DPMI_WORD(si);
    VGAKIT_DOS_DPMI_WORD(bp);
    VGAKIT_DOS_DPMI_WORD(res);
    VGAKIT_DOS_DPMI_WORD(bx);
    VGAKIT_DOS_DPMI_WORD(dx);
    VGAKIT_DOS_DPMI_WORD(cx);
    VGAKIT_DOS_DPMI_WORD(ax);
    unsigned short flags, es, ds, fs, gs, ip, cs, sp, ss;
  } x;
  struct {
    unsigned char edi[4], esi[4], ebp[4], res[4];
    unsigned char bl, bh, ebx_b2, ebx_b3, dl, dh, edx_b2, edx_b3;
    unsigned char cl, ch, ecx_b2, ecx_b3, al, ah, eax_b2, eax_b3;
  } h;
} __dpmi_regs;
#undef VGAKIT_DOS_DPMI_WORD

/* A block of linear memory. */
typedef struct {
  unsigned long handle, size, address;
} __dpmi_meminfo;

/* A protected-mode address: a handler's selector and offset. */
typedef struct {
  unsigned long offset32;
  unsigned short selector;
} __dpmi_paddr;

/* go32's interrupt handlers: pm_offset is the handler, a plain void function. */
typedef struct {
  unsigned long size, pm_offset;
  unsigned short pm_selector, rm_offset, rm_segment;
} _go32_dpmi_seginfo;
typedef __dpmi_regs _go32_dpmi_registers;

VGAKIT_DOS_BEGIN
/* Raises real-mode interrupt `vector`; segments in es and ds address conventional memory. */
#ifndef __dpmi_int
int __dpmi_int(int vector, __dpmi_regs *regs);
#endif
/* Nothing is paged out: locking succeeds (0). */
#ifndef __dpmi_lock_linear_region
int __dpmi_lock_linear_region(__dpmi_meminfo *info);
#endif
#ifndef __dpmi_unlock_linear_region
int __dpmi_unlock_linear_region(__dpmi_meminfo *info);
#endif
/* The physical mappings and descriptors that VESA's linear frame buffer needs: there are none on
   the flat machine, so each fails (-1) and a program takes its path without them (mode 13h). */
#ifndef __dpmi_physical_address_mapping
int __dpmi_physical_address_mapping(__dpmi_meminfo *info);
#endif
#ifndef __dpmi_free_physical_address_mapping
int __dpmi_free_physical_address_mapping(__dpmi_meminfo *info);
#endif
#ifndef __dpmi_allocate_ldt_descriptors
int __dpmi_allocate_ldt_descriptors(int count);
#endif
#ifndef __dpmi_free_ldt_descriptor
int __dpmi_free_ldt_descriptor(int selector);
#endif
#ifndef __dpmi_set_segment_base_address
int __dpmi_set_segment_base_address(int selector, unsigned long address);
#endif
#ifndef __dpmi_get_segment_base_address
int __dpmi_get_segment_base_address(int selector, unsigned long *address);
#endif
#ifndef __dpmi_set_segment_limit
int __dpmi_set_segment_limit(int selector, unsigned long limit);
#endif
/* Conventional memory in paragraphs (DOS's blocks): the segment, or -1 with the largest block
   free in *selector; the selector is the segment, which _farpokeb and movedata take as one. */
#ifndef __dpmi_allocate_dos_memory
int __dpmi_allocate_dos_memory(int paragraphs, int *selector);
#endif
#ifndef __dpmi_free_dos_memory
int __dpmi_free_dos_memory(int selector);
#endif
/* info->size paragraphs: rm_segment and pm_selector, or DOS's error. */
#ifndef _go32_dpmi_allocate_dos_memory
int _go32_dpmi_allocate_dos_memory(_go32_dpmi_seginfo *info);
#endif
#ifndef _go32_dpmi_free_dos_memory
int _go32_dpmi_free_dos_memory(_go32_dpmi_seginfo *info);
#endif
/* Gives up the rest of the time slice: waits for the timer's next tick or a key. */
#ifndef __dpmi_yield
void __dpmi_yield(void);
#endif
/* The protected-mode vectors are the PC's vectors, which hold plain functions: a handler needs
   no wrapper, and each call succeeds (0). */
#ifndef __dpmi_get_protected_mode_interrupt_vector
int __dpmi_get_protected_mode_interrupt_vector(int vector, __dpmi_paddr *address);
#endif
#ifndef __dpmi_set_protected_mode_interrupt_vector
int __dpmi_set_protected_mode_interrupt_vector(int vector, __dpmi_paddr *address);
#endif
#ifndef _go32_dpmi_get_protected_mode_interrupt_vector
int _go32_dpmi_get_protected_mode_interrupt_vector(int vector, _go32_dpmi_seginfo *info);
#endif
#ifndef _go32_dpmi_set_protected_mode_interrupt_vector
int _go32_dpmi_set_protected_mode_interrupt_vector(int vector, _go32_dpmi_seginfo *info);
#endif
/* info's handler first, then the one the vector held. */
#ifndef _go32_dpmi_chain_protected_mode_interrupt_vector
int _go32_dpmi_chain_protected_mode_interrupt_vector(int vector, _go32_dpmi_seginfo *info);
#endif
#ifndef _go32_dpmi_allocate_iret_wrapper
int _go32_dpmi_allocate_iret_wrapper(_go32_dpmi_seginfo *info);
#endif
#ifndef _go32_dpmi_free_iret_wrapper
int _go32_dpmi_free_iret_wrapper(_go32_dpmi_seginfo *info);
#endif
#ifndef _go32_dpmi_simulate_int
int _go32_dpmi_simulate_int(int vector, _go32_dpmi_registers *regs);
#endif
/* What the system has free, as farcoreleft counts it. */
#ifndef _go32_dpmi_remaining_physical_memory
unsigned long _go32_dpmi_remaining_physical_memory(void);
#endif
#ifndef _go32_dpmi_remaining_virtual_memory
unsigned long _go32_dpmi_remaining_virtual_memory(void);
#endif
/* Nothing is paged out: locking succeeds. */
#ifndef _go32_dpmi_lock_code
int _go32_dpmi_lock_code(void *address, unsigned long size);
#endif
#ifndef _go32_dpmi_lock_data
int _go32_dpmi_lock_data(void *address, unsigned long size);
#endif
VGAKIT_DOS_END

#endif
