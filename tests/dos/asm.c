/* Inline assembly as Microsoft C and Watcom wrote it: the BIOS through int 10h and 16h (BH the
   page it gives), the DAC and the retrace through out and in, a byte port by its number, the end
   through int 21h. */
#include <stdio.h>

static void set_mode(unsigned char mode)
{
  _asm {
    mov ah, 0
    mov al, mode
    int 10h
  }
}

/* BH the page: int 10h changes a register the compiler's own code keeps its values in. */
static unsigned char page(void)
{
  unsigned char p;
  _asm {
    mov ah, 0Fh
    int 10h
    mov p, bh
  }
  return p;
}

int main(void)
{
  unsigned char far *screen = (unsigned char far *)0xA0000000L;
  unsigned short key;
  unsigned char status, mask, shown;
  int i;

  set_mode(0x13);
  shown = page();
  _asm {
    mov dx, 3C8h
    mov al, 5
    out dx, al
    inc dx
    mov al, 0
    out dx, al
    mov al, 63
    out dx, al
    out dx, al
  }
  for (i = 0; i < 64000; i++) screen[i] = 5;
  _asm {
    mov dx, 3DAh
  wait_retrace:
    in al, dx
    test al, 8
    jz wait_retrace
    mov status, al
    in al, 21h
    mov mask, al
    mov ah, 0
    int 16h
    mov key, ax
  }
  set_mode(3);
  printf("status %02X mask %02X key %04X page %d\n", status & 8, mask, key, shown);
  _asm {
    mov ax, 4C07h
    int 21h
  }
  return 0;
}
