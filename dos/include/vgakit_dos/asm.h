/* Read before a source with inline assembly (vgakit-cc): pushf and popf as instructions that
   fault, so that the PC serves them with its interrupt flag (dos/asm_traps.cpp), each beside a
   lea that moves the stack pointer by the flags' size without touching them, so that clang
   knows the block moves it (and reaches the locals through another register). pushf and popf
   take 16 bits, as the code of the period had them, pushfd and popfd 32. A name of the program
   spelt so is taken too. */
#ifndef VGAKIT_DOS_ASM_H
#define VGAKIT_DOS_ASM_H

#define pushf lea rsp, [rsp - 2] __asm _emit 0x66 __asm _emit 0xFA
#define popf _emit 0x66 __asm _emit 0xFB __asm lea rsp, [rsp + 2]
#define pushfd lea rsp, [rsp - 4] __asm _emit 0x67 __asm _emit 0xFA
#define popfd _emit 0x67 __asm _emit 0xFB __asm lea rsp, [rsp + 4]
#define PUSHF pushf
#define POPF popf
#define PUSHFD pushfd
#define POPFD popfd

#endif
