// The program's heap, as forgiving as DOS's: a free or realloc of a pointer it never handed out
// (a static array, the middle of a block) or freed already is ignored, said once on standard
// error, and the program goes on. The link sends the program's malloc, calloc, realloc, free,
// strdup and strndup here; the C library and the C++ runtime allocate for themselves through
// the real functions. Nothing questionable reaches the real free, so a sanitizer's allocator
// does not stop the program either.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "pc/cpu.h"
#include "runtime.h"

extern "C" void *__real_malloc(std::size_t size);
extern "C" void *__real_calloc(std::size_t count, std::size_t size);
extern "C" void *__real_realloc(void *block, std::size_t size);
extern "C" void __real_free(void *block);

namespace {

// A block's address is kept inverted, so that a leak checker that scans the heap for pointers
// still sees the program's lost blocks as lost.
std::uintptr_t key(const void *block) {
  return ~reinterpret_cast<std::uintptr_t>(block);
}

struct Heap {
  std::mutex lock;
  std::unordered_set<std::uintptr_t> live;  // the blocks handed out and not yet freed
};

// Never destroyed: the C library frees, and programs call free, until the process ends.
Heap &heap() {
  static Heap *h = new Heap;
  return *h;
}

// Runs `f` on the live blocks under the heap's lock; on the program's thread with its
// interrupts held meanwhile, so that a handler that allocates cannot wait on the lock it holds.
template <typename F>
auto with_heap(F f) {
  std::optional<pc::cpu::Guard> guard;
  if (pc::cpu::on_program_thread()) guard.emplace();
  Heap &h = heap();
  std::lock_guard<std::mutex> held(h.lock);
  return f(h.live);
}

void warn_once(const char *call, const void *block) {
  static bool said = false;  // under the heap's lock
  if (said) return;
  said = true;
  char line[256];
  const int n = std::snprintf(line, sizeof line,
                              "%s: %s(%p): not a block of the heap, or freed already; ignored, "
                              "as DOS did (and any more, without a word)\n",
                              dos::program_name(), call, block);
  if (n > 0) (void)!::write(STDERR_FILENO, line, static_cast<std::size_t>(n));
}

void *handed_out(std::unordered_set<std::uintptr_t> &live, void *block) {
  if (block) live.insert(key(block));
  return block;
}

}  // namespace

extern "C" char __executable_start[], _end[];  // the program's code and data, by the linker
// The C library's (its malloc.h is the DOS compilers' here).
extern "C" std::size_t malloc_usable_size(void *block) noexcept;

namespace dos {

// The pointer whose low 32 bits a program kept ((unsigned)buffer, as DJGPP's movedata took it
// with _my_ds): in a live block of the heap, or in the program's own data.
bool widen_pointer(std::uint32_t low, std::uintptr_t &full) {
  const auto within = [low](std::uintptr_t from, std::uintptr_t to, std::uintptr_t &at) {
    for (const std::uintptr_t high : {from & ~0xFFFFFFFFull, to & ~0xFFFFFFFFull}) {
      at = high | low;
      if (at >= from && at < to) return true;
    }
    return false;
  };
  const auto data = reinterpret_cast<std::uintptr_t>(__executable_start);
  if (within(data, reinterpret_cast<std::uintptr_t>(_end), full)) return true;
  return with_heap([&](auto &live) {
    for (const std::uintptr_t k : live) {
      void *block = reinterpret_cast<void *>(~k);
      const auto start = reinterpret_cast<std::uintptr_t>(block);
      if (within(start, start + malloc_usable_size(block) + 1, full)) return true;
    }
    return false;
  });
}

}  // namespace dos

extern "C" void *__wrap_malloc(std::size_t size) {
  return with_heap([&](auto &live) { return handed_out(live, __real_malloc(size)); });
}

extern "C" void *__wrap_calloc(std::size_t count, std::size_t size) {
  return with_heap([&](auto &live) { return handed_out(live, __real_calloc(count, size)); });
}

extern "C" void __wrap_free(void *block) {
  if (!block) return;
  with_heap([&](auto &live) {
    if (live.erase(key(block)))
      __real_free(block);
    else
      warn_once("free", block);
  });
}

// A block the heap does not know is left alone, and a new one, zeroed, is handed out in its place
// (its old contents are nowhere the heap could tell).
extern "C" void *__wrap_realloc(void *block, std::size_t size) {
  return with_heap([&](auto &live) {
    if (!block) return handed_out(live, __real_malloc(size));
    if (!live.count(key(block))) {
      warn_once("realloc", block);
      return handed_out(live, __real_calloc(1, size));
    }
    void *moved = __real_realloc(block, size);
    if (moved || size == 0) live.erase(key(block));  // realloc(p, 0) frees p
    return handed_out(live, moved);
  });
}

extern "C" char *__wrap_strndup(const char *s, std::size_t most) {
  const std::size_t n = strnlen(s, most);
  auto *copy = static_cast<char *>(__wrap_malloc(n + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, s, n);
  copy[n] = '\0';
  return copy;
}

extern "C" char *__wrap_strdup(const char *s) {
  return __wrap_strndup(s, std::strlen(s));
}
