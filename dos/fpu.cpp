// float.h's control of the coprocessor over the system's floating-point environment.
#include <cfenv>

#include "float.h"

// Where the system keeps no exception flags (WebAssembly) none is ever raised, and where it
// rounds one way only, that way is kept.
#ifndef FE_INVALID
#define FE_INVALID 0
#endif
#ifndef FE_DIVBYZERO
#define FE_DIVBYZERO 0
#endif
#ifndef FE_OVERFLOW
#define FE_OVERFLOW 0
#endif
#ifndef FE_UNDERFLOW
#define FE_UNDERFLOW 0
#endif
#ifndef FE_INEXACT
#define FE_INEXACT 0
#endif
#ifndef FE_DOWNWARD
#define FE_DOWNWARD FE_TONEAREST
#endif
#ifndef FE_UPWARD
#define FE_UPWARD FE_TONEAREST
#endif
#ifndef FE_TOWARDZERO
#define FE_TOWARDZERO FE_TONEAREST
#endif

namespace {

unsigned control = CW_DEFAULT;

unsigned raised() {
  const int e = std::fetestexcept(FE_ALL_EXCEPT);
  return (e & FE_INVALID ? SW_INVALID : 0) | (e & FE_DIVBYZERO ? SW_ZERODIVIDE : 0) |
         (e & FE_OVERFLOW ? SW_OVERFLOW : 0) | (e & FE_UNDERFLOW ? SW_UNDERFLOW : 0) |
         (e & FE_INEXACT ? SW_INEXACT : 0);
}

int rounding(unsigned word) {
  switch (word & MCW_RC) {
    case RC_DOWN:
      return FE_DOWNWARD;
    case RC_UP:
      return FE_UPWARD;
    case RC_CHOP:
      return FE_TOWARDZERO;
    default:
      return FE_TONEAREST;
  }
}

}  // namespace

extern "C" {

unsigned int _control87(unsigned int value, unsigned int mask) {
  control = (control & ~mask) | (value & mask);
  std::fesetround(rounding(control));
  return control;
}

unsigned int _status87(void) {
  return raised();
}

unsigned int _clear87(void) {
  const unsigned was = raised();
  std::feclearexcept(FE_ALL_EXCEPT);
  return was;
}

void _fpreset(void) {
  std::feclearexcept(FE_ALL_EXCEPT);
  _control87(CW_DEFAULT, 0xFFFF);
}

}  // extern "C"
