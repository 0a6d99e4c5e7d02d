// The keyboard handler's cost per byte: from the controller through interrupt 9 into the table.
#include <benchmark/benchmark.h>

#include "pc/machine.h"
#include "teclado/teclado.h"

namespace {

void BM_KeyByteThroughIntTeclado(benchmark::State &state) {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  InstalaTeclado();
  for (auto _ : state) {
    m.key_byte(0x4D);
    m.service();
    m.key_byte(0xCD);
    m.service();
    benchmark::DoNotOptimize(tecla[0x4D]);
  }
  DesinstalaTeclado();
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["port_accesses_per_byte"] =
      static_cast<double>(m.port_reads[0x60] + m.port_writes[0x20]) /
      static_cast<double>(state.iterations() * 2);
}
BENCHMARK(BM_KeyByteThroughIntTeclado);

}  // namespace
