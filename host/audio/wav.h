// A WAV file of 16-bit mono samples: a header of 44 bytes before the samples, little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// False when the file cannot be written.
bool write_wav(const std::string &path, const std::vector<std::int16_t> &samples, int rate);

}  // namespace host
