/* Turbo C's NULL in C, a plain 0, which programs compared with numbers and used as a case label
   or a character. Read again after every header that defines NULL; C++ keeps its own. */
#ifndef __cplusplus
#undef NULL
#define NULL 0
#endif
