/*
 * Reads a picture of any supported kind into the one Picture form that the rest of the program
 * uses. The entry point first turns away inputs that are not regular files, then picks the loader
 * by kind, and last refuses a picture without pixels. The toolkit's loaders report 1 for success
 * and 0 or a negative number for failure, which a table for each format turns into a status and a
 * message. Palettes arrive with 6 bits per component and are widened to 8, except where a PCX file
 * still offers its full values.
 */
#include "load.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "png_io.h"
#include "vga/vga.h"

namespace vgapic {
namespace {

// A loader's negative result in words, with the status it gives.
struct Failure {
  // The key that fail looks up; 0 is handled before the tables, so they list negative results
  // only.
  int result;
  Status status;
  const char *words;
};

const Failure kPcxFailures[] = {
    {-1, kBadFile, "not a PCX picture (its first byte is not 0Ah)"},
    {-2, kBadFile, "larger than 320 x 200 pixels"},
    {-3, kNoMemory, "no memory for the picture"},
    {-4, kBadFile, "the file is cut short"},
    {-5, kBadFile,
     "not a 256-colour PCX picture (8 bits per pixel in one plane, run-length encoded or "
     "stored)"},
};
const Failure kCelFailures[] = {
    {-1, kNoMemory, "no memory for the picture"},
    {-2, kBadFile, "not a CEL picture (its magic number is not 9119h)"},
    {-3, kBadFile, "more than 65531 pixels (width x height)"},
    {-4, kBadFile, "the file is cut short"},
};
const Failure kFixedFailures[] = {
    {-1, kBadFile, "wrong length"},
    {-2, kBadFile, "a read delivered fewer bytes than the file holds"},
};
const Failure kSpriteFailures[] = {
    {-1, kNoMemory, "no memory for a frame"},
    {-2, kBadFile, "a frame file is cut short"},
    {-3, kBadFile, "a sprite has 1 to 15 frames"},
};

// The table's length N is deduced from the argument. The detail is added only to a result found in
// the table; an unlisted one is reported by its number as a bad file.
template <std::size_t N>
Status fail(int result, const Failure (&table)[N], const std::string &what, std::string &error,
            const char *detail = "") {
  if (result == 0) {
    error = "cannot open " + what + " (missing or unreadable)";
    return kCannotOpen;
  }
  for (const Failure &f : table)
    if (f.result == result) {
      error = what + ": " + f.words + detail;
      return f.status;
    }
  error = what + ": failed with result " + std::to_string(result);
  return kBadFile;
}

void take_palette(Picture &out, const signed char *pal) {
  for (int i = 0; i < 768; ++i) out.rgb[i] = to_8bit(static_cast<std::uint8_t>(pal[i]));
}

// An image block: [width 16-bit][height 16-bit][pixels].
void take_block(Picture &out, const unsigned char *block) {
  // Low byte first: 40h 01h gives 320.
  out.width = block[0] | block[1] << 8;
  out.height = block[2] | block[3] << 8;
  // The cast makes the product a size_t, since two 16-bit sizes multiplied as int could overflow.
  out.pixels.assign(block + 4, block + 4 + static_cast<std::size_t>(out.width) * out.height);
}

void take_screen(Picture &out, const unsigned char *screen) {
  out.width = 320;
  out.height = 200;
  out.pixels.assign(screen, screen + 64000);
}

// Fills pal from the source's palette file, or from the VGA's own colours when none is named, for
// the kinds that carry no palette themselves.
Status palette_for(const Source &src, signed char *pal, std::string &error) {
  if (src.palette.empty()) {
    GetPal(pal);  // the VGA's power-on colours
    return kOk;
  }
  const int16_t r = LoadPal(src.palette.c_str(), pal);
  if (r == 1) return kOk;
  return fail(r, kFixedFailures, src.palette, error, ": a palette file is 768 bytes");
}

Status load_pic(const Source &src, Picture &out, std::string &error) {
  t_paleta pal;
  std::vector<unsigned char> screen(64000);
  int16_t r = LoadPic(src.path.c_str(), pal, screen.data());
  // Only a wrong length leads to the second try, with the 32-byte header: 64800 bytes instead of
  // 64768. Any other result stands, and if both tries fail the second one is reported.
  if (r == -1) r = LoadPicHead(src.path.c_str(), pal, screen.data());
  if (r != 1)
    return fail(r, kFixedFailures, src.path, error,
                ": a PIC picture is 64768 bytes, or 64800 with its header");
  take_palette(out, pal);
  take_screen(out, screen.data());
  return kOk;
}

Status load_raw(const Source &src, Picture &out, std::string &error) {
  t_paleta pal;
  std::vector<unsigned char> screen(64000);
  const int16_t r = LoadRaw(src.path.c_str(), screen.data());
  if (r != 1) return fail(r, kFixedFailures, src.path, error, ": a raw screen is 64000 bytes");
  // Any status but kOk converts to true and is passed on with the error text already filled in.
  if (Status s = palette_for(src, pal, error)) return s;
  take_palette(out, pal);
  take_screen(out, screen.data());
  return kOk;
}

Status load_sprite(const Source &src, Picture &out, std::string &error) {
  t_sprite sprite{};
  // The count is narrowed to one byte, which the 1 to 15 accepted on the command line always fits.
  const int16_t r = LoadSprite(src.path.c_str(), &sprite, static_cast<unsigned char>(src.frames));
  if (r != 1) {
    const std::string what =
        "sprite " + src.path + "1.spr to " + src.path + std::to_string(src.frames) + ".spr";
    return fail(r, kSpriteFailures, what, error);
  }
  t_paleta pal;
  if (Status s = palette_for(src, pal, error)) {
    // From the successful load on, the frames belong to this function, so this early return has to
    // release them as well.
    FreeSprite(&sprite, sprite.num_frames);
    return s;
  }
  take_palette(out, pal);
  // The frames side by side, top-aligned, over colour 0.
  out.width = out.height = 0;
  // Widths add up and the tallest frame sets the height: frames of 16 x 20 and 24 x 12 make a
  // picture of 40 x 20.
  for (int i = 0; i < sprite.num_frames; ++i) {
    out.width += sprite.frame[i][0];
    out.height = std::max<int>(out.height, sprite.frame[i][1]);
  }
  // Everything starts as colour 0, so the 8 rows below a 12-row frame in a 20-row picture need no
  // filling later.
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  int x0 = 0;
  for (int i = 0; i < sprite.num_frames; ++i) {
    // A frame is one byte of width, one of height, then its pixels row by row, hence the 2 added
    // to the index.
    const unsigned char *f = sprite.frame[i];
    for (int y = 0; y < f[1]; ++y)
      for (int x = 0; x < f[0]; ++x) out.pixels[y * out.width + x0 + x] = f[2 + y * f[0] + x];
    // The next frame starts where this one ends.
    x0 += f[0];
  }
  FreeSprite(&sprite, sprite.num_frames);
  return kOk;
}

// The loader keeps 6 bits of each component. A PCX file holds 8: its last 768 bytes after the
// 0Ch marker, when they are what the loader took (their top 6 bits agree).
bool take_pcx_palette(Picture &out, const std::string &path, const signed char *pal) {
  std::uint8_t tail[769];
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // 769 is the marker and 256 colours of 3 bytes. A file shorter than that makes the seek fail,
  // and the caller falls back to the 6-bit palette.
  const bool read = std::fseek(f, -769, SEEK_END) == 0 && std::fread(tail, 1, 769, f) == 769;
  std::fclose(f);
  if (!read || tail[0] != 0x0C) return false;
  for (int i = 0; i < 768; ++i)
    if (tail[i + 1] >> 2 != pal[i]) return false;
  // Copied only after all 768 values agree, so a false return leaves out untouched.
  std::copy(tail + 1, tail + 769, out.rgb.begin());
  return true;
}

// PCX and CEL share this path because both loaders hand back a palette and an allocated block of
// the same layout.
Status load_block(const Source &src, Picture &out, std::string &error) {
  t_paleta pal;
  unsigned char *block = nullptr;
  const bool pcx = src.kind == Kind::kPcx;
  const int16_t r =
      pcx ? CargaPcx(src.path.c_str(), pal, &block) : LoadCel(src.path.c_str(), pal, &block);
  if (r != 1)
    return pcx ? fail(r, kPcxFailures, src.path, error) : fail(r, kCelFailures, src.path, error);
  // The exact 8-bit palette is tried first for PCX; CEL files, and PCX files whose tail does not
  // match, get the widened 6-bit one.
  if (!pcx || !take_pcx_palette(out, src.path, pal)) take_palette(out, pal);
  take_block(out, block);
  // The loader allocated the block and left it to the caller; take_block has copied the pixels by
  // now.
  std::free(block);
  return kOk;
}

Status load_png(const Source &src, Picture &out, std::string &error) {
  switch (read_png(src.path, out, error)) {
    case PngRead::kOk:
      return kOk;
    case PngRead::kCannotOpen:
      error = "cannot open " + src.path + " (missing or unreadable)";
      return kCannotOpen;
    case PngRead::kNotPng:
      // The old text of error is read while the new one is built, so the reader's own reason ends
      // the message.
      error = src.path + ": not a PNG picture: " + error;
      return kBadFile;
    case PngRead::kTooManyColours:
    case PngRead::kTooLarge:
      error = src.path + ": " + error;
      return kBadFile;
  }
  return kBadFile;
}

}  // namespace

bool kind_of(const std::string &path, Kind &kind) {
  // The last dot counts: a.b.pcx is a PCX. A dot in a folder name gives an extension with a slash
  // in it, which matches nothing.
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  // tolower is undefined for negative values, which a plain char can have, hence the cast to
  // unsigned char.
  for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char *, Kind> kinds[] = {{"pcx", Kind::kPcx}, {"cel", Kind::kCel},
                                                        {"pic", Kind::kPic}, {"raw", Kind::kRaw},
                                                        {"scr", Kind::kRaw}, {"png", Kind::kPng}};
  // Sprites have no entry, so no extension selects them. On no match kind keeps its value.
  for (const auto &[name, k] : kinds)
    if (ext == name) {
      kind = k;
      return true;
    }
  return false;
}

namespace {

// A FIFO or a device would block the loader's open or read, and a folder reads as nothing:
// only regular files are taken (missing ones are left to the loaders).
Status regular_files(const Source &src, std::string &error) {
  std::vector<std::string> inputs;
  // A sprite's path is only a base name, so the names of its frames are built here: 3 frames of
  // walk check walk1.spr to walk3.spr.
  if (src.kind == Kind::kSprite)
    for (int i = 1; i <= src.frames; ++i) inputs.push_back(src.path + std::to_string(i) + ".spr");
  else
    inputs.push_back(src.path);
  if (!src.palette.empty()) inputs.push_back(src.palette);
  for (const std::string &p : inputs) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file passes.
    if (stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      error = "cannot open " + p + ": not a regular file";
      return kCannotOpen;
    }
  }
  return kOk;
}

Status load_kind(const Source &src, Picture &out, std::string &error) {
  switch (src.kind) {
    case Kind::kPcx:
    case Kind::kCel:
      return load_block(src, out, error);
    case Kind::kPic:
      return load_pic(src, out, error);
    case Kind::kRaw:
      return load_raw(src, out, error);
    case Kind::kSprite:
      return load_sprite(src, out, error);
    case Kind::kPng:
      return load_png(src, out, error);
  }
  return kBadFile;
}

}  // namespace

// A picture of no pixels loads, but no output can hold it: the input is what is wrong.
Status load(const Source &src, Picture &out, std::string &error) {
  // This has to come before any loader opens the file, since the open itself could block.
  if (Status s = regular_files(src, error)) return s;
  if (Status s = load_kind(src, out, error)) return s;
  if (out.width > 0 && out.height > 0) return kOk;
  error = (src.kind == Kind::kSprite ? "sprite " + src.path : src.path) + ": an empty picture (" +
          std::to_string(out.width) + " x " + std::to_string(out.height) + " pixels)";
  return kBadFile;
}

}  // namespace vgapic
