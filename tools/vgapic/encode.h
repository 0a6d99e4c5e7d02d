// The toolkit's file formats written from a Picture. Each returns the whole file's bytes; the
// caller keeps the picture within the format's limits (the *_limit texts say which).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace vgapic {

using Bytes = std::vector<std::uint8_t>;

// A 256-colour PCX picture: run-length encoded lines padded to an even length, then the 0Ch
// marker and the 8-bit palette.
Bytes encode_pcx(const Picture &pic);
// An uncompressed CEL picture (magic 9119h) with its 6-bit palette.
Bytes encode_cel(const Picture &pic);
// One sprite frame file: the columns x0 to x0 + width - 1 of the picture.
Bytes encode_spr(const Picture &pic, int x0, int width);
// The 768-byte palette file and the 64768-byte picture file (palette, then 320 x 200 pixels).
Bytes encode_pal(const Picture &pic);
Bytes encode_pic(const Picture &pic);

// Why a picture does not fit the format, or empty when it does.
std::string pcx_limit(const Picture &pic);
std::string cel_limit(const Picture &pic);
std::string spr_limit(const Picture &pic, int frames);
std::string pic_limit(const Picture &pic);

// Files are written whole or not at all: each goes to a temporary file in its folder, and only
// once every one is complete are they renamed over their targets. On failure nothing is left
// of the new files and what was there stays; `failed` names the file and `error` says why.
struct Output {
  std::string path;
  Bytes bytes;
};
bool write_files(const std::vector<Output> &outputs, std::string &failed, std::string &error);
bool write_file(const std::string &path, const Bytes &bytes);

}  // namespace vgapic
