#ifndef BESIDE_H
#define BESIDE_H
#include "BESIDE/palette.h"
#define VGA ((unsigned char far *)0xA0000000L)
#endif
