// PNG files in and out of a Picture, through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace vgapic {

enum class PngRead { kOk, kCannotOpen, kNotPng, kTooManyColours, kTooLarge };

// Whether some output of the tool can hold a picture of that size: what larger pictures are
// refused with, before a pixel of them is decoded.
bool fits_any_output(std::uint64_t width, std::uint64_t height);
inline constexpr const char *kLargestPicture =
    "larger than any of the toolkit's pictures holds (at most 65531 pixels across or down and "
    "975375 in all, as 15 sprite frames of 255 x 255)";

// A palette PNG keeps its indices and palette; pixels of fully transparent entries become
// colour 0. Any other PNG is numbered in the order its colours first appear, top-left pixel
// first, with 16-bit samples scaled to 8 bits (v / 257, rounded) and no gamma applied; fully
// transparent pixels all become colour 0, which the toolkit draws as transparent. `error` says
// what went wrong.
PngRead read_png(const std::string &path, Picture &out, std::string &error);
// An 8-bit palette PNG of the picture's 256 colours; false when libpng cannot make it.
bool encode_png(const Picture &pic, std::vector<std::uint8_t> &out);

}  // namespace vgapic
