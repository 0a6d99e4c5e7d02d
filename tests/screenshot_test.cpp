// F12's two pictures: the next number no entry has (a link to nothing included), never written
// through a link, both written or neither.
#include "host/desktop/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/new_files.h"

namespace {

using new_files::FullDisk;
using new_files::InNewFolder;

pc::Frame noise(int w, int h) {
  pc::Frame f{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
  std::uint32_t v = 12345;
  for (std::uint32_t &p : f.pixels) p = 0xFF000000u | (v = v * 1103515245u + 12345u) >> 8;
  return f;
}

bool is_png(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(Screenshot, TakesTheNextNumberPastFilesAndLinksAndNamesBoth) {
  InNewFolder folder;
  std::ofstream("vgakit-0001.png") << "mine";
  ASSERT_EQ(symlink("target.png", "vgakit-0002-window.png"), 0);  // dangling
  std::string error;
  const std::vector<std::string> names = host::save_screenshot(noise(32, 20), noise(96, 60), error);
  EXPECT_EQ(names, (std::vector<std::string>{"vgakit-0003.png", "vgakit-0003-window.png"}));
  EXPECT_TRUE(is_png("vgakit-0003.png") && is_png("vgakit-0003-window.png"));
  EXPECT_FALSE(std::filesystem::exists("target.png")) << "written through the link";
  EXPECT_EQ(folder.entries(), (std::set<std::string>{"vgakit-0001.png", "vgakit-0002-window.png",
                                                     "vgakit-0003.png", "vgakit-0003-window.png"}));
  // No window picture: the screen's alone.
  EXPECT_EQ(host::save_screenshot(noise(32, 20), pc::Frame{}, error),
            std::vector<std::string>{"vgakit-0004.png"});
}

TEST(Screenshot, AWriteThatFailsLeavesNeitherPicture) {
  InNewFolder folder;
  std::vector<std::string> names;
  std::string error;
  {
    FullDisk full(64 * 1024);  // room for the small screen, not for the large window
    names = host::save_screenshot(noise(32, 20), noise(320, 200), error);
  }
  EXPECT_TRUE(names.empty());
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_TRUE(folder.entries().empty()) << *folder.entries().begin();
}

}  // namespace
