/* DJGPP's keys.h: getkey's and getxkey's codes (pc.h), characters as themselves, keys without
   one as 100h plus their scan code, the grey keys of getxkey as 200h plus theirs. */
#ifndef VGAKIT_DOS_KEYS_H
#define VGAKIT_DOS_KEYS_H

#define K_BackSpace 0x008
#define K_Tab 0x009
#define K_Return 0x00D
#define K_Escape 0x01B
#define K_Space 0x020
#define K_F1 0x13B
#define K_F2 0x13C
#define K_F3 0x13D
#define K_F4 0x13E
#define K_F5 0x13F
#define K_F6 0x140
#define K_F7 0x141
#define K_F8 0x142
#define K_F9 0x143
#define K_F10 0x144
#define K_Home 0x147
#define K_Up 0x148
#define K_PageUp 0x149
#define K_Left 0x14B
#define K_Right 0x14D
#define K_End 0x14F
#define K_Down 0x150
#define K_PageDown 0x151
#define K_Insert 0x152
#define K_Delete 0x153
#define K_F11 0x185
#define K_F12 0x186
#define K_EHome 0x247
#define K_EUp 0x248
#define K_EPageUp 0x249
#define K_ELeft 0x24B
#define K_ERight 0x24D
#define K_EEnd 0x24F
#define K_EDown 0x250
#define K_EPageDown 0x251
#define K_EInsert 0x252
#define K_EDelete 0x253

#endif
