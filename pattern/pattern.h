// A known picture in mode 13h: every colour of the default palette in a 16 x 16 grid of
// 20 x 12 blocks (colour c at column c % 16, row c / 16), white pixels at the four corners and
// at (160, 100), and a black one in the middle of block 15. Waits for a key, then mode 3.
#pragma once

int pattern_main(void);
