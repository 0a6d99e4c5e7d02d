// DJGPP's protected-mode handlers: the PC's vectors hold plain functions, so a handler is
// installed as it is; a chained one goes through a routine of its vector that calls it and then
// the handler the vector held before.
#include <array>
#include <cstddef>
#include <utility>

#include "crt0.h"
#include "dos.h"
#include "dpmi.h"
#include "go32.h"
#include "sys/segments.h"

namespace {

using Handler = void (*)(void);

struct Chain {
  Handler first = nullptr, then = nullptr;
};
std::array<Chain, 256> chains;

template <std::size_t N>
void chained() {
  const Chain c = chains[N];
  if (c.first) c.first();
  if (c.then) c.then();
}

template <std::size_t... N>
constexpr std::array<Handler, sizeof...(N)> chain_routines(std::index_sequence<N...>) {
  return {&chained<N>...};
}
constexpr auto kChained = chain_routines(std::make_index_sequence<256>());

constexpr unsigned kCodeSelector = 0x80000003u;

Handler handler_of(unsigned long offset) {
  return reinterpret_cast<Handler>(offset);
}

}  // namespace

extern "C" {

__attribute__((weak)) int _crt0_startup_flags = 0;

unsigned _go32_my_cs(void) {
  return kCodeSelector;
}
unsigned _my_cs(void) {
  return kCodeSelector;
}
// The stack is the program's data, as the flat model has it.
unsigned _my_ss(void) {
  return _my_ds();
}

int __dpmi_get_protected_mode_interrupt_vector(int vector, __dpmi_paddr *address) {
  address->offset32 = reinterpret_cast<unsigned long>(vgakit_dos_getvect(vector & 0xFF));
  address->selector = static_cast<unsigned short>(kCodeSelector);
  return 0;
}

int __dpmi_set_protected_mode_interrupt_vector(int vector, __dpmi_paddr *address) {
  setvect(vector & 0xFF, handler_of(address->offset32));
  return 0;
}

int _go32_dpmi_get_protected_mode_interrupt_vector(int vector, _go32_dpmi_seginfo *info) {
  info->pm_offset = reinterpret_cast<unsigned long>(vgakit_dos_getvect(vector & 0xFF));
  info->pm_selector = static_cast<unsigned short>(kCodeSelector);
  return 0;
}

int _go32_dpmi_set_protected_mode_interrupt_vector(int vector, _go32_dpmi_seginfo *info) {
  setvect(vector & 0xFF, handler_of(info->pm_offset));
  return 0;
}

int _go32_dpmi_chain_protected_mode_interrupt_vector(int vector, _go32_dpmi_seginfo *info) {
  const int n = vector & 0xFF;
  const Handler before = vgakit_dos_getvect(n);
  // Chained again: the handler the chain called last stays the one it passes on to.
  chains[static_cast<std::size_t>(n)] = {handler_of(info->pm_offset),
                                         before == kChained[static_cast<std::size_t>(n)]
                                             ? chains[static_cast<std::size_t>(n)].then
                                             : before};
  setvect(n, kChained[static_cast<std::size_t>(n)]);
  return 0;
}

int _go32_dpmi_allocate_iret_wrapper(_go32_dpmi_seginfo *) {
  return 0;
}
int _go32_dpmi_free_iret_wrapper(_go32_dpmi_seginfo *) {
  return 0;
}
int _go32_dpmi_simulate_int(int vector, _go32_dpmi_registers *regs) {
  return __dpmi_int(vector, regs);
}
int _go32_dpmi_lock_code(void *, unsigned long) {
  return 0;
}
int _go32_dpmi_lock_data(void *, unsigned long) {
  return 0;
}

}  // extern "C"
