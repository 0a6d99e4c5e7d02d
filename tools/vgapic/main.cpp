// vgapic: shows the toolkit's pictures, and converts them to and from PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "encode.h"
#include "load.h"
#include "png_io.h"
#include "show.h"

namespace vgapic {
namespace {

const char kHelp[] =
    "usage: vgapic [OPTIONS] INPUT [-o OUTPUT]\n"
    "\n"
    "Shows a picture in a window with its palette (Esc closes it), or with -o converts it.\n"
    "\n"
    "INPUT, known by its extension (or by --kind):\n"
    "  NAME.pcx   256-colour PCX picture, at most 320 x 200\n"
    "  NAME.cel   CEL picture (magic number 9119h)\n"
    "  NAME.pic   picture file: palette and 320 x 200 pixels, with or without a 32-byte header\n"
    "  NAME.raw   raw 320 x 200 screen (also .scr); its palette comes from --pal\n"
    "  NAME.png   PNG picture of at most 256 colours\n"
    "  BASE       with --sprite COUNT: the sprite frames BASE1.spr to BASE<COUNT>.spr, side by\n"
    "             side; their palette comes from --pal\n"
    "\n"
    "OUTPUT, known by its extension:\n"
    "  NAME.png   palette PNG          NAME.pcx   256-colour PCX, run-length encoded\n"
    "  NAME.cel   CEL picture          NAME.pic   picture file (320 x 200 only)\n"
    "  NAME.pal   the palette alone (768 bytes of 6-bit values)\n"
    "  BASE       with --frames COUNT: the picture cut into COUNT frames side by side, written\n"
    "             as BASE1.spr to BASE<COUNT>.spr, and its palette as BASE.pal\n"
    "\n"
    "Options:\n"
    "  -o OUTPUT        write OUTPUT instead of showing the picture\n"
    "  --sprite COUNT   INPUT is a sprite's base name with COUNT frames (1 to 15)\n"
    "  --frames COUNT   OUTPUT is a sprite's base name with COUNT frames (1 to 15)\n"
    "  --pal FILE       palette file (768 bytes) for raw screens and sprite frames;\n"
    "                   without it they take the VGA's power-on colours\n"
    "  --kind KIND      read INPUT as pcx, cel, pic, raw or png whatever its extension\n"
    "  --help           this text\n"
    "  --version        print vgakit's version\n"
    "\n"
    "A PNG with more than 256 colours is refused. A palette PNG keeps its indices; in any\n"
    "other PNG colours are numbered as they first appear from the top-left pixel, 16-bit\n"
    "samples scaled to 8 bits. In both, fully transparent pixels become colour 0, which the\n"
    "toolkit draws as transparent. A picture larger than every output holds (975375 pixels, as\n"
    "15 sprite frames of 255 x 255) is refused before it is decoded. Inputs are regular files.\n"
    "Palettes lose the low 2 bits of each component in every format but PCX and PNG.\n"
    "A picture of no pixels is refused. Outputs are written whole or not at all: a failed\n"
    "write leaves the file that was there.\n"
    "\n"
    "Exit status: 0 done, 2 wrong command line, 3 an input cannot be opened, 4 an input is\n"
    "damaged or not of its kind or does not fit the output, 5 no memory, 6 the output cannot\n"
    "be written, 7 no display for the window.\n";

// What the command line asks for. An empty output means a window, and out_frames of 0 means that
// no cutting into frames was asked for.
struct Args {
  Source src;
  bool kind_given = false;
  std::string output;
  int out_frames = 0;
};

// Returns the status as well as printing, so that a caller can report and leave in one statement.
Status usage(const std::string &why) {
  std::fprintf(stderr, "vgapic: %s\nTry 'vgapic --help'.\n", why.c_str());
  return kUsage;
}

// A frame count: 1 to 15, as a sprite holds.
bool count_arg(const char *text, int &n) {
  char *end;
  const long v = std::strtol(text, &end, 10);
  // The whole text must be a number: 12x leaves end at the x, and an empty text is refused by its
  // first character. A number too large for a long comes back as the largest one and fails the
  // range test. On failure n is not touched.
  if (!*text || *end || v < 1 || v > 15) return false;
  n = static_cast<int>(v);
  return true;
}

// Fills a from the arguments and settles the input's kind only after the loop, so options may
// stand before or after the input.
Status parse(int argc, char **argv, Args &a) {
  bool sprite = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "-o" || arg == "--sprite" || arg == "--frames" || arg == "--pal" ||
        arg == "--kind") {
      if (!has_value) return usage(arg + " needs a value");
      // Steps over the value, so a name that begins with a dash can still follow -o.
      const char *value = argv[++i];
      if (arg == "-o") {
        a.output = value;
      } else if (arg == "--pal") {
        a.src.palette = value;
      } else if (arg == "--kind") {
        // The dot makes the value look like an extension, so kind_of serves here too and its
        // aliases and capitals work: scr and PCX are accepted.
        if (!kind_of(std::string(".") + value, a.src.kind) || a.src.kind == Kind::kSprite)
          return usage(std::string("unknown kind '") + value + "'");
        a.kind_given = true;
      } else if (!count_arg(value, arg == "--sprite" ? a.src.frames : a.out_frames)) {
        return usage(arg + " needs a frame count from 1 to 15");
      } else {
        // Reached once the count is stored, in src.frames for --sprite and in out_frames for
        // --frames. Only --sprite changes how the input is read.
        sprite |= arg == "--sprite";
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage("unknown option '" + arg + "'");
    } else if (a.src.path.empty()) {
      a.src.path = arg;
    } else {
      return usage("more than one input: '" + a.src.path + "' and '" + arg + "'");
    }
  }
  if (a.src.path.empty()) return usage("no input picture");
  // --sprite wins over --kind in whatever order they come, and the base name is not searched for
  // an extension.
  if (sprite)
    a.src.kind = Kind::kSprite;
  else if (!a.kind_given && !kind_of(a.src.path, a.src.kind))
    return usage("cannot tell the kind of '" + a.src.path + "' by its extension; use --kind");
  return kOk;
}

Status write_all(const std::vector<Output> &outputs) {
  std::string failed, error;
  if (write_files(outputs, failed, error)) return kOk;
  std::fprintf(stderr, "vgapic: cannot write %s: %s\n", failed.c_str(), error.c_str());
  return kCannotWrite;
}

// Chooses the format, checks the picture against its limit and encodes everything in memory before
// the first file is touched.
Status write(const Picture &pic, const Args &a) {
  std::string limit;
  if (a.out_frames) {
    // Must come before the division and the cutting below, which rely on equal frames whose sizes
    // fit in a byte.
    if (!(limit = spr_limit(pic, a.out_frames)).empty()) {
      std::fprintf(stderr, "vgapic: %s: %s\n", a.src.path.c_str(), limit.c_str());
      return kBadFile;
    }
    const int w = pic.width / a.out_frames;
    std::vector<Output> frames;
    // Files count from 1 and columns from 0: a picture 640 wide in 4 frames puts columns 160 to
    // 319 in BASE2.spr.
    for (int i = 0; i < a.out_frames; ++i)
      frames.push_back({a.output + std::to_string(i + 1) + ".spr", encode_spr(pic, i * w, w)});
    // The palette goes in the same list as the frames, so an error in preparing it keeps all of
    // them from being renamed.
    frames.push_back({a.output + ".pal", encode_pal(pic)});
    return write_all(frames);
  }
  Kind kind;
  const std::size_t dot = a.output.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : a.output.substr(dot + 1);
  // Handled before kind_of, which knows no such extension because a palette alone is not an input
  // picture.
  if (ext == "pal") return write_all({{a.output, encode_pal(pic)}});
  // kind is set only when kind_of succeeds, and the order of the test keeps it from being read
  // otherwise. Raw screens can be read but not written.
  if (!kind_of(a.output, kind) || kind == Kind::kRaw)
    return usage("cannot write '" + a.output + "': give it .png, .pcx, .cel, .pic or .pal");
  if (kind == Kind::kPng) {
    Bytes png;
    if (encode_png(pic, png)) return write_all({{a.output, png}});
    std::fprintf(stderr, "vgapic: cannot write %s: libpng cannot encode it\n", a.output.c_str());
    return kCannotWrite;
  }
  // PNG has returned above and kRaw was refused, so the last branch here and in the encoding below
  // stands for PIC.
  limit = kind == Kind::kPcx   ? pcx_limit(pic)
          : kind == Kind::kCel ? cel_limit(pic)
                               : pic_limit(pic);
  if (!limit.empty()) {
    std::fprintf(stderr, "vgapic: %s: %s\n", a.src.path.c_str(), limit.c_str());
    // The input is blamed, not the output: its size does not fit the format asked for.
    return kBadFile;
  }
  return write_all({{a.output, kind == Kind::kPcx   ? encode_pcx(pic)
                               : kind == Kind::kCel ? encode_cel(pic)
                                                    : encode_pic(pic)}});
}

Status run(int argc, char **argv) {
  // Looked for ahead of the real parsing, so help and version work even on a line that is
  // otherwise wrong. The first of the two to appear decides.
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kHelp, stdout);
      return kOk;
    } else if (!std::strcmp(argv[i], "--version")) {
      // VGAKIT_VERSION has to be a string literal, as it is joined to the text at compile time.
      std::puts("vgapic " VGAKIT_VERSION);
      return kOk;
    }
  Args a;
  if (Status s = parse(argc, argv, a)) return s;
  Picture pic;
  std::string error;
  // The loader only fills in the text; it is printed here, and its status becomes the exit status.
  if (Status s = load(a.src, pic, error)) {
    std::fprintf(stderr, "vgapic: %s\n", error.c_str());
    return s;
  }
  // With an output no window is opened; without one the picture is shown under its file name,
  // stripped of folders.
  if (!a.output.empty()) return write(pic, a);
  const std::string title = std::filesystem::path(a.src.path).filename().string() + " - vgapic";
  return show(pic, title.c_str());
}

}  // namespace
}  // namespace vgapic

int main(int argc, char **argv) {
  // The Status values double as the exit codes that the help text lists.
  return vgapic::run(argc, argv);
}
