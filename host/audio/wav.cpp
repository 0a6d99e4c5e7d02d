/*
 * Builds the whole file in memory, header first, then writes it in one call. The sizes in the
 * header come from the sample count, two bytes each.
 */
#include "wav.h"

#include <fstream>

namespace host {
namespace {

void put(std::vector<unsigned char> &b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

bool write_wav(const std::string &path, const std::vector<std::int16_t> &samples, int rate) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + data);
  for (char c : {'R', 'I', 'F', 'F'}) b.push_back(static_cast<unsigned char>(c));
  // This size leaves out the eight bytes up to its own end, so 36 of the 44 header bytes count:
  // 100 samples give 236.
  put(b, 36 + data, 4);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
    b.push_back(static_cast<unsigned char>(c));
  put(b, 16, 4);  // the format chunk: PCM, one channel, 16 bits
  put(b, 1, 2);
  put(b, 1, 2);
  put(b, static_cast<std::uint32_t>(rate), 4);
  put(b, static_cast<std::uint32_t>(rate) * 2, 4);
  put(b, 2, 2);
  put(b, 16, 2);
  for (char c : {'d', 'a', 't', 'a'}) b.push_back(static_cast<unsigned char>(c));
  put(b, data, 4);
  for (std::int16_t s : samples) put(b, static_cast<std::uint16_t>(s), 2);
  // A stream, not stdio: a DOS program's fopen is its own (dos/files.cpp).
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
  f.close();
  // Tested after close(), whose flush can still fail, for instance on a full disk.
  return static_cast<bool>(f);
}

}  // namespace host
