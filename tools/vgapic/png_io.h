// PNG files in and out of a Picture, through libpng.
#pragma once

#include <string>

#include "picture.h"

namespace vgapic {

enum class PngRead { kOk, kCannotOpen, kNotPng, kTooManyColours };

// A palette PNG keeps its indices and palette. Any other PNG is numbered in the order its
// colours first appear, top-left pixel first; fully transparent pixels all become colour 0,
// which the toolkit draws as transparent. `error` says what went wrong.
PngRead read_png(const std::string &path, Picture &out, std::string &error);
// Writes an 8-bit palette PNG of the picture's 256 colours; false when it cannot.
bool write_png(const Picture &pic, const std::string &path);

}  // namespace vgapic
