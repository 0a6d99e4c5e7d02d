#include "SHADES.H"
#define SHADE(i) \
  (unsigned char)(FIRST_SHADE + (i) % SHADES)
