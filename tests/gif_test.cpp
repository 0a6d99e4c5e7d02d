// The GIF recording of a headless run, read back with giflib: the pictures of the frames that
// changed, each with its own colours, and the times they were shown.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/gif/gif_file.h"
#include "host/gif/indexed.h"
#include "host/headless/headless.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "tests/new_files.h"
#include "vga/vga.h"

namespace {

using new_files::FullDisk;
using new_files::InNewFolder;

// The program that gets recorded. The retraces after each change keep it on show for a while, so
// it becomes an image with a delay of its own.
int changes(void) {
  SetMode(0x13);
  PutPixel(10, 10, 4, DIR_VGA);
  for (int i = 0; i < 3; ++i) WaitRetrace();
  PutPixel(20, 30, 5, DIR_VGA);  // a change of pixels alone: only its box is stored
  for (int i = 0; i < 5; ++i) WaitRetrace();
  // The pixel at (10, 10) holds colour 4, so the picture changes although no byte of video memory
  // does.
  SetColor(4, 63, 0, 0);  // a change of colours alone
  for (int i = 0; i < 4; ++i) WaitRetrace();
  SetMode(3);
  for (int i = 0; i < 2; ++i) WaitRetrace();
  return 0;
}

// The canvas is the whole picture once this image is painted; x, y, w and h give only the box
// stored in the file. The delay is in hundredths of a second.
struct Shown {
  std::vector<std::uint32_t> canvas;  // 0xFFRRGGBB
  int delay = 0, x = 0, y = 0, w = 0, h = 0;
};

// Every image painted over the ones before it, as a viewer shows them.
std::vector<Shown> read_gif(const std::string &path, int &width, int &height) {
  std::vector<Shown> out;
  int error = 0;
  GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return out;
  if (DGifSlurp(gif) == GIF_OK) {
    width = gif->SWidth;
    height = gif->SHeight;
    // Starts at 0, without the FF on top that painted pixels get, so a spot no image covers can't
    // match a frame.
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width) * height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage &im = gif->SavedImages[i];
      const GifImageDesc &d = im.ImageDesc;
      // An image's own colours come before those shared by the file.
      const ColorMapObject *map = d.ColorMap ? d.ColorMap : gif->SColorMap;
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
          const GifColorType c = map->Colors[im.RasterBits[y * d.Width + x]];
          canvas[(d.Top + y) * width + d.Left + x] =
              0xFF000000u | c.Red << 16 | c.Green << 8 | c.Blue;
        }
      // Zeroed so that an image without a control block reads as delay 0.
      GraphicsControlBlock gcb{};
      DGifSavedExtensionToGCB(gif, i, &gcb);
      out.push_back(Shown{canvas, gcb.DelayTime, d.Left, d.Top, d.Width, d.Height});
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

// Rounds to the nearest hundredth: 34,000,000 ns gives 3 and 36,000,000 ns gives 4.
int centiseconds(std::int64_t frame) {
  return static_cast<int>((frame * pc::kFrameNs + 5'000'000) / 10'000'000);
}

TEST(Gif, HeadlessRunRecordsEveryChangeWithItsColoursAndTime) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vgakit-gif-" + std::to_string(getpid()) + ".gif"))
          .string();
  std::map<std::int64_t, pc::Frame> frames;
  host::HeadlessOptions o;
  o.gif = path;
  // Keeps a copy of each frame by its number, against which the file is checked afterwards.
  o.on_frame = [&](std::int64_t f, const pc::Machine &m) { frames[f] = host::capture_frame(m, f); };
  const host::HeadlessResult r = host::run_headless(changes, o);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.error, "");
  int width = 0, height = 0;
  const std::vector<Shown> shown = read_gif(path, width, height);
  std::filesystem::remove(path);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 200);

  // The frames whose picture differs from the one before: graphics ones, then the text screen.
  std::vector<std::int64_t> starts;
  for (auto it = frames.begin(); it != frames.end(); ++it)
    if (it == frames.begin() || it->second.pixels != std::prev(it)->second.pixels ||
        it->second.width != std::prev(it)->second.width)
      starts.push_back(it->first);
  // Stops the test here on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(shown.size(), starts.size());
  ASSERT_GE(shown.size(), 4u);
  int at = 0;  // centiseconds from the recording's start
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Delays are summed and compared with times rounded from the start, so rounding each delay by
    // itself would drift and fail.
    EXPECT_EQ(at, centiseconds(starts[i] - starts[0])) << "image " << i << " starts on time";
    at += shown[i].delay;
    const pc::Frame &f = frames[starts[i]];
    // The canvas is 320 x 200, so a frame of another width has no pixel-for-pixel match.
    if (f.width == 320) {
      EXPECT_EQ(shown[i].canvas, f.pixels) << "image " << i;
    }
  }
  EXPECT_EQ(at, centiseconds(r.frames + 1 - starts[0])) << "the last lasts to the end";
  EXPECT_EQ(shown[1].w * shown[1].h, 1) << "the second image is the one pixel that changed";
  EXPECT_EQ(shown[1].x, 20);
  EXPECT_EQ(shown[1].y, 30);
  EXPECT_EQ(shown[2].w * shown[2].h, 64000) << "new colours: the whole picture";
}

TEST(Gif, TextScreenIndexedWithItsOwnColours) {
  pc::ScreenState s;
  s.mode = 3;
  // Each cell has background i and foreground 15 - i, so all 16 values occur in both places: cell
  // 1 is 1E41h, an A in colour 14 on colour 1.
  for (int i = 0; i < 16; ++i)
    s.text[i] = static_cast<std::uint16_t>(i << 12 | (15 - i) << 8 | 'A');
  pc::Frame f;
  pc::compose(s, f);
  host::IndexedPicture p;
  host::to_indexed(s, p);
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 400);
  EXPECT_LE(p.colour_count, 16);
  for (std::size_t i = 0; i < f.pixels.size(); ++i)
    ASSERT_EQ(p.colours[p.pixels[i]], f.pixels[i]) << i;
}

TEST(Gif, NeverWritesOverAFileOrThroughALink) {
  InNewFolder folder;
  std::ofstream("vgakit-0001.gif") << "mine";
  ASSERT_EQ(symlink("target.gif", "vgakit-0002.gif"), 0);  // dangling
  host::GifRecorder g;
  for (const char *name : {"vgakit-0001.gif", "vgakit-0002.gif"}) {
    // Cleared each time, so an EEXIST left from the round before can't pass for this one.
    errno = 0;
    EXPECT_FALSE(g.open(name)) << name;
    EXPECT_EQ(errno, EEXIST) << name;
  }
  EXPECT_EQ(std::filesystem::file_size("vgakit-0001.gif"), 4u);
  // A file opened for writing through the dangling link would have appeared under this name.
  EXPECT_FALSE(std::filesystem::exists("target.gif"));
  // The dangling link counts as a name in use, so the first free number is 3.
  EXPECT_EQ(host::free_name("vgakit-", ".gif"), "vgakit-0003.gif");
}

// The file takes its name when the recording ends, whole; a recording that cannot be written
// whole leaves no file.
TEST(Gif, TheRecordingTakesItsNameWholeWhenItEnds) {
  InNewFolder folder;
  host::IndexedPicture p{320, 200, std::vector<std::uint8_t>(64000), {}, 256};
  std::uint32_t v = 1;  // noise, which LZW cannot make much smaller than 64000 bytes
  for (std::uint8_t &px : p.pixels)
    px = static_cast<std::uint8_t>((v = v * 1103515245u + 12345u) >> 24);
  for (int i = 0; i < 256; ++i) p.colours[i] = 0xFF000000u | i * 0x010203u;
  host::GifRecorder g;
  ASSERT_TRUE(g.open("rec.gif"));
  g.add(p, 0);
  // Adding a picture does not yet make the name appear; close does.
  EXPECT_FALSE(std::filesystem::exists("rec.gif"));
  EXPECT_TRUE(g.close(10));
  int width = 0, height = 0;
  EXPECT_EQ(read_gif("rec.gif", width, height).size(), 1u);
  EXPECT_EQ(folder.entries(), std::set<std::string>{"rec.gif"});

  {
    // 16384 bytes are far too few for the noise above, so writing has to fail.
    FullDisk full(16 * 1024);
    ASSERT_TRUE(g.open("full.gif"));
    for (int frame = 0; frame < 8; ++frame) {
      // Flips a different pixel in each round, so every picture differs from the one before.
      p.pixels[frame] ^= 0xFF;
      g.add(p, frame);
    }
    errno = 0;
    EXPECT_FALSE(g.close(10));
    EXPECT_EQ(errno, EFBIG);
  }
  // Neither full.gif nor a partial file under another name is left, and the earlier recording is
  // still there.
  EXPECT_EQ(folder.entries(), std::set<std::string>{"rec.gif"});
}

}  // namespace
