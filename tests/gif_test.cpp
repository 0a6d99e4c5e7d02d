// The GIF recording of a headless run, read back with giflib: the pictures of the frames that
// changed, each with its own colours, and the times they were shown.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "host/gif/gif_file.h"
#include "host/gif/indexed.h"
#include "host/headless/headless.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "vga/vga.h"

namespace {

int changes(void) {
  SetMode(0x13);
  PutPixel(10, 10, 4, DIR_VGA);
  for (int i = 0; i < 3; ++i) WaitRetrace();
  PutPixel(20, 30, 5, DIR_VGA);  // a change of pixels alone: only its box is stored
  for (int i = 0; i < 5; ++i) WaitRetrace();
  SetColor(4, 63, 0, 0);  // a change of colours alone
  for (int i = 0; i < 4; ++i) WaitRetrace();
  SetMode(3);
  for (int i = 0; i < 2; ++i) WaitRetrace();
  return 0;
}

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
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width) * height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage &im = gif->SavedImages[i];
      const GifImageDesc &d = im.ImageDesc;
      const ColorMapObject *map = d.ColorMap ? d.ColorMap : gif->SColorMap;
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
          const GifColorType c = map->Colors[im.RasterBits[y * d.Width + x]];
          canvas[(d.Top + y) * width + d.Left + x] =
              0xFF000000u | c.Red << 16 | c.Green << 8 | c.Blue;
        }
      GraphicsControlBlock gcb{};
      DGifSavedExtensionToGCB(gif, i, &gcb);
      out.push_back(Shown{canvas, gcb.DelayTime, d.Left, d.Top, d.Width, d.Height});
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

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
  ASSERT_EQ(shown.size(), starts.size());
  ASSERT_GE(shown.size(), 4u);
  int at = 0;  // centiseconds from the recording's start
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(at, centiseconds(starts[i] - starts[0])) << "image " << i << " starts on time";
    at += shown[i].delay;
    const pc::Frame &f = frames[starts[i]];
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

TEST(Gif, NeverWritesOverAFile) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vgakit-gif-" + std::to_string(getpid()) + ".x"))
          .string();
  {
    std::FILE *f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("mine", f);
    std::fclose(f);
  }
  host::GifRecorder g;
  EXPECT_FALSE(g.open(path));
  EXPECT_EQ(std::filesystem::file_size(path), 4u);
  std::filesystem::remove(path);
}

}  // namespace
