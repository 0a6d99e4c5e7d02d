#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "pc/conventional_memory.h"
#include "runtime.h"

// AddressSanitizer reserves 0x8fff7000 to 0x2008fff6fff as the gap of its shadow, which holds
// the far constants' addresses. Left unprotected, the gap is only an anonymous reservation (the
// shadow of the gap itself, which nothing addresses), and the views may take its place. The
// runtime is the program's (vgakit-cc -fsanitize=address) whether or not this library was built
// with it, so both are decided here at run time: the default is read by the sanitizer's runtime
// when there is one, and nothing calls it when there is not.
extern "C" const char *__asan_default_options() {
  return "protect_shadow_gap=0";
}
extern "C" void __asan_init() __attribute__((weak));

// The far constants' symbols (vgakit_dos/far_constants.h), absolute: each its view's address.
asm(".globl vgakit_dos_far_A000\n.set vgakit_dos_far_A000, 0xA0000000\n"
    ".globl vgakit_dos_far_B000\n.set vgakit_dos_far_B000, 0xB0000000\n"
    ".globl vgakit_dos_far_B800\n.set vgakit_dos_far_B800, 0xB8000000\n");

namespace dos {
namespace {

struct View {
  std::uintptr_t address;
  std::uint32_t linear, size;
  const char *what;
};

// The first view starts at the lowest page the system lets a process map. Below each far
// constant its own segment again: a 16-bit offset that goes negative (an int offset past 32767,
// a row above the screen) wraps inside the segment, as segment arithmetic did.
View views[] = {
    {0, 0, PC_CONVENTIONAL_SIZE, "the flat addresses of the first megabyte"},
    {0xA0000000, 0xA0000, PC_CONVENTIONAL_SIZE - 0xA0000, "the far constant 0xA0000000L"},
    {0xB0000000, 0xB0000, PC_CONVENTIONAL_SIZE - 0xB0000, "the far constant 0xB0000000L"},
    {0xB8000000, 0xB8000, PC_CONVENTIONAL_SIZE - 0xB8000, "the far constant 0xB8000000L"},
    {0xA0000000 - 0x10000, 0xA0000, 0x10000, "segment A000h below the far constant"},
    {0xB0000000 - 0x10000, 0xB0000, 0x10000, "segment B000h below the far constant"},
    {0xB8000000 - 0x10000, 0xB8000, 0x10000, "segment B800h below the far constant"},
};
bool mapped = false;

std::uintptr_t lowest_mappable() {
  std::uintptr_t low = 0;
  std::ifstream("/proc/sys/vm/mmap_min_addr") >> low;
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  return std::max(page, (low + page - 1) / page * page);
}

// What /proc/self/maps has in [begin, end): empty when nothing, else a line of it, the first
// that maps a file if one does (`anonymous` false).
std::string occupant(std::uintptr_t begin, std::uintptr_t end, bool &anonymous) {
  std::ifstream maps("/proc/self/maps");
  std::string line, found;
  anonymous = true;
  while (std::getline(maps, line)) {
    std::istringstream in(line);
    std::uintptr_t from = 0, to = 0;
    char dash;
    in >> std::hex >> from >> dash >> to;
    if (from < end && begin < to) {
      std::string perms, offset, device, inode, path;
      in >> perms >> offset >> device >> inode >> path;
      if (!path.empty()) {
        anonymous = false;
        return line;
      }
      if (found.empty()) found = line;
    }
  }
  return found;
}

bool map_view(const View &v) {
  const std::uintptr_t end = v.address + v.size;
  bool anonymous = false;
  const std::string taken = occupant(v.address, end, anonymous);
  int flags = MAP_SHARED | MAP_FIXED_NOREPLACE;
  // The open gap's reservation is readable; a protected gap (protect_shadow_gap=1 given in
  // ASAN_OPTIONS) holds the shadow of the views' own addresses, which must stay out of reach.
  const bool in_gap = &__asan_init != nullptr && v.address >= 0x8fff7000 && anonymous;
  const bool open_gap = in_gap && taken.find(" rw") != std::string::npos;
  if (!taken.empty() && open_gap) flags = MAP_SHARED | MAP_FIXED;
  void *at = reinterpret_cast<void *>(v.address);
  if ((taken.empty() || (flags & MAP_FIXED_NOREPLACE) == 0) &&
      mmap(at, v.size, PROT_READ | PROT_WRITE, flags, pc_conventional_fd(),
           static_cast<off_t>(v.linear)) == at)
    return true;
  std::fprintf(stderr, "vgakit: cannot map the PC's memory at %#lx-%#lx for %s: %s%s\n",
               static_cast<unsigned long>(v.address), static_cast<unsigned long>(end), v.what,
               taken.empty() ? std::strerror(errno) : ("the process holds " + taken).c_str(),
               in_gap && !open_gap ? " (AddressSanitizer's shadow gap, protected: leave "
                                     "protect_shadow_gap out of ASAN_OPTIONS)"
                                   : "");
  return false;
}

}  // namespace

// All or none: a failure takes back the views it had mapped, so that a later call can succeed.
bool map_fixed_views() {
  if (mapped) return true;
  const std::uintptr_t low = lowest_mappable();
  views[0].address = low;
  views[0].linear = static_cast<std::uint32_t>(low);
  views[0].size = static_cast<std::uint32_t>(PC_CONVENTIONAL_SIZE - low);
  for (std::size_t i = 0; i < std::size(views); ++i) {
    if (!map_view(views[i])) {
      while (i-- > 0) munmap(reinterpret_cast<void *>(views[i].address), views[i].size);
      return false;
    }
  }
  mapped = true;
  return true;
}

bool views_mapped() {
  return mapped;
}

bool linear_of(std::uintptr_t address, std::uint32_t &linear) {
  const auto base = reinterpret_cast<std::uintptr_t>(pc_conventional());
  if (address - base < PC_CONVENTIONAL_SIZE) {
    linear = static_cast<std::uint32_t>(address - base);
    return true;
  }
  if (!mapped) return false;
  for (const View &v : views) {
    if (address - v.address < v.size) {
      linear = static_cast<std::uint32_t>(v.linear + (address - v.address));
      return true;
    }
  }
  return false;
}

}  // namespace dos
