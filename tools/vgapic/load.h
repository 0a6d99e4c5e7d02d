// The toolkit's files read through its own loaders into a Picture.
#pragma once

#include <string>

#include "picture.h"
#include "status.h"

namespace vgapic {

enum class Kind { kPcx, kCel, kPic, kRaw, kSprite, kPng };

// The kind a file name's extension names; false when it names none.
bool kind_of(const std::string &path, Kind &kind);

struct Source {
  Kind kind = Kind::kPcx;
  std::string path;     // the file, or a sprite's base name
  int frames = 0;       // sprite frames: base1.spr to baseN.spr, side by side
  std::string palette;  // palette file for raw screens and sprites; empty: the VGA's own
};

// Loads the source; on failure `error` says why in words and the result is not kOk.
Status load(const Source &src, Picture &out, std::string &error);

}  // namespace vgapic
