// vgakit-int16: run by vgakit-cc on a DOS program's sources.
//   vgakit-int16 rewrite SOURCE [OWN...] -- COMPILER-ARGS...
//     rewrites in place the files of OWN that SOURCE reads (vgakit-cc's copies) for --int16
//     and prints their paths, one a line
//   vgakit-int16 long32 SOURCE [OWN...] -- COMPILER-ARGS...
//     the same for --long32
//   vgakit-int16 fread SOURCE -- COMPILER-ARGS...
//     prints where SOURCE reads an int, a long or a structure holding one with fread
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "rewrite.h"
#include "suggest.h"

int main(int argc, char **argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  auto dashes = std::find(words.begin(), words.end(), "--");
  if (words.size() < 2 || dashes == words.end() ||
      (words[0] != "rewrite" && words[0] != "long32" && words[0] != "fread")) {
    std::fprintf(stderr, "usage: vgakit-int16 rewrite|long32|fread SOURCE [OWN...] -- ARGS...\n");
    return 2;
  }
  Unit unit(words[1], std::vector<std::string>(dashes + 1, words.end()));
  if (!unit.tu) {
    std::fprintf(stderr, "vgakit-int16: %s: libclang cannot read it\n", words[1].c_str());
    return 1;
  }
  if (words[0] == "fread") {
    std::string found = fread_into_int(unit);
    if (!found.empty()) std::printf("%s\n", found.c_str());
    return 0;
  }
  std::set<std::string> own;
  for (auto it = words.begin() + 2; it != dashes; ++it) {
    std::error_code ignored;
    own.insert(std::filesystem::weakly_canonical(*it, ignored).string());
  }
  const Sizes sizes = words[0] == "long32" ? Sizes::kLong32 : Sizes::kInt16;
  for (const std::string &path : rewrite_sizes(unit, own, sizes)) std::printf("%s\n", path.c_str());
  return 0;
}
