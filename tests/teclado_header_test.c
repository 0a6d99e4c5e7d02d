/* The keyboard module's header compiles as C and links from C. */
#include "teclado/teclado.h"

int c_client_reads_tecla(int code);

int c_client_reads_tecla(int code) {
  return HayIntTeclado * 256 + tecla[code & 0x7F];
}
