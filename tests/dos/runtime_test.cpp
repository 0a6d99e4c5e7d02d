// The DOS runtime's parts that the programs in this folder reach only as a whole: the views of
// the PC's memory and far pointers, fopen's names and text mode, the headless script.
#include "dos/runtime.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "dos.h"
#include "dos/script.h"
#include "dpmi.h"
#include "go32.h"
#include "mem.h"
#include "pc/conventional_memory.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "sys/farptr.h"
#include "sys/nearptr.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, left when the test ends.
class InFolder : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("vgakit-dos-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(folder_);
  }
  static void write(const std::string &name, const std::string &bytes) {
    fs::create_directories(fs::path(name).parent_path().empty() ? "."
                                                                : fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string read(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path saved_, folder_;
};

TEST(DosMemory, MapsAtTheFixedAddressesOrSaysWhy) {
  // A file mapped where the far constant 0xB8000000L goes: the views are refused, by name.
  char name[] = "/tmp/vgakit-blocker.XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 4096), 0);
  void *at = reinterpret_cast<void *>(0xB8010000);
  // Under AddressSanitizer the address lies in its reserved shadow gap, which the file replaces.
  void *blocker = mmap(at, 4096, PROT_READ, MAP_SHARED | MAP_FIXED_NOREPLACE, fd, 0);
  if (blocker == MAP_FAILED && errno == EEXIST)
    blocker = mmap(at, 4096, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0);
  ASSERT_EQ(blocker, at);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(dos::map_fixed_views());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("0xb8000000"), std::string::npos) << said;
  EXPECT_NE(said.find(name), std::string::npos) << said;
  munmap(at, 4096);
  close(fd);
  unlink(name);
  ASSERT_TRUE(dos::map_fixed_views());

  // Every way a program names the first megabyte reaches the same bytes.
  unsigned char *const linear = pc_conventional();
  struct Way {
    const char *what;
    volatile unsigned char *at;
  };
  const Way ways[] = {
      {"DIR_VGA's segment", pc_segment_a000 + 0x1234},
      {"flat A0000h", reinterpret_cast<unsigned char *>(0xA1234)},
      {"the far constant 0xA0000000L", reinterpret_cast<unsigned char *>(0xA0001234L)},
      {"MK_FP(A000h, 1234h)", static_cast<unsigned char *>(MK_FP(0xA000, 0x1234))},
      {"MK_FP(A123h, 4)", static_cast<unsigned char *>(MK_FP(0xA123, 4))},
      // A 16-bit offset below the segment's start wraps inside it.
      {"0xA0000000L less EDCCh", reinterpret_cast<unsigned char *>(0xA0000000L - 0xEDCC)},
      {"MK_FP(A000h, 0) less EDCCh", static_cast<unsigned char *>(MK_FP(0xA000, 0)) - 0xEDCC},
      {"__djgpp_conventional_base",
       reinterpret_cast<unsigned char *>(__djgpp_conventional_base + 0xA1234)},
  };
  for (const Way &w : ways) {
    linear[0xA1234] = 0x5A;
    EXPECT_EQ(*w.at, 0x5A) << w.what;
    *w.at = 0xA5;
    EXPECT_EQ(linear[0xA1234], 0xA5) << w.what;
    EXPECT_EQ(_farpeekb(_dos_ds, 0xA1234), 0xA5) << w.what;
  }
  // The text screen behind 0xB8000000L is the BIOS's.
  pc::Machine &m = pc::Machine::get();
  *reinterpret_cast<volatile unsigned short *>(0xB8000000L + 2 * 81) = 0x1E41;
  EXPECT_EQ(m.bios_video.text[81], 0x1E41);
}

TEST(DosMemory, FarPointersComeBackFromTheirSegmentAndOffset) {
  ASSERT_TRUE(dos::map_fixed_views());
  // The program's own memory comes back as the same pointer; the PC's as the same byte.
  static unsigned char data[16];
  unsigned char *heap = static_cast<unsigned char *>(std::malloc(16));
  for (unsigned char *p : {data + 3, heap + 5})
    EXPECT_EQ(MK_FP(FP_SEG(p), FP_OFF(p)), p) << static_cast<void *>(p);
  for (unsigned char *p :
       {reinterpret_cast<unsigned char *>(0xA0000000L + 17),
        reinterpret_cast<unsigned char *>(0xB8002), pc_conventional() + 0xB8004}) {
    *p = 0x3C;
    EXPECT_EQ(*static_cast<unsigned char *>(MK_FP(FP_SEG(p), FP_OFF(p))), 0x3C)
        << static_cast<void *>(p);
    *p = 0;
  }
  EXPECT_EQ(FP_SEG(reinterpret_cast<unsigned char *>(0xA0000000L + 17)), 0xA001u);
  EXPECT_EQ(FP_OFF(reinterpret_cast<unsigned char *>(0xA0000000L + 17)), 1u);
  // movedata from the heap by segment and offset onto the screen, as programs flip.
  heap[5] = 77;
  movedata(FP_SEG(heap + 5), FP_OFF(heap + 5), 0xA000, 10, 1);
  EXPECT_EQ(pc_segment_a000[10], 77);
  std::free(heap);
}

// The services' far pointers through the compilers' segment registers: DJGPP's BP for the fonts,
// a memory block's segment in ES, the transfer address in DS:DX and back in ES:BX.
TEST(DosRegisters, FarPointersOfTheServicesGoThroughTheSegmentRegisters) {
  pc::Machine::get().reset();
  __dpmi_regs d{};
  d.x.ax = 0x1130;
  d.h.bh = 3;
  __dpmi_int(0x10, &d);
  EXPECT_EQ(d.x.es * 16u + d.x.bp, 0xC2000u) << "the video ROM's 8 x 8 font";
  EXPECT_EQ(d.x.cx, 16);

  union REGS r {};
  struct SREGS s {};
  r.h.ah = 0x48;
  r.x.bx = 0x10;
  int86x(0x21, &r, &r, &s);
  ASSERT_FALSE(r.x.cflag);
  s.es = r.x.ax;
  r.h.ah = 0x4A;
  r.x.bx = 0x20;
  int86x(0x21, &r, &r, &s);
  EXPECT_FALSE(r.x.cflag) << "resized";
  r.h.ah = 0x49;
  int86x(0x21, &r, &r, &s);
  EXPECT_FALSE(r.x.cflag) << "freed";
  r.h.ah = 0x49;
  int86x(0x21, &r, &r, &s);
  EXPECT_TRUE(r.x.cflag) << "not twice";
  EXPECT_EQ(r.x.ax, 9);

  static char dta[128];
  r.h.ah = 0x1A;
  s.ds = FP_SEG(dta);
  r.x.dx = static_cast<unsigned short>(FP_OFF(dta));
  intdosx(&r, &r, &s);
  r.h.ah = 0x2F;
  s.es = 0;
  intdosx(&r, &r, &s);
  EXPECT_EQ(MK_FP(s.es, r.x.bx), static_cast<void *>(dta));
}

using DosFiles = InFolder;

TEST_F(DosFiles, FindsNamesAsDosDid) {
  struct Case {
    const char *on_disk, *asked;
    bool found;
  } const cases[] = {
      {"data.txt", "DATA.TXT", true},
      {"highscores.dat", "HIGHSCOR.DAT", true},     // DOS cut the long name to 8.3
      {"longfilename.txt", "LONGFI~1.TXT", true},   // the short alias of a long name
      {"Levels/One.dat", "LEVELS\\ONE.DAT", true},  // backslashes and a folder in any case
      {"a.txt", "B.TXT", false},
  };
  for (const Case &c : cases) {
    write(c.on_disk, "x");
    std::FILE *f = std::fopen(c.asked, "rb");
    EXPECT_EQ(f != nullptr, c.found) << c.asked;
    if (f) std::fclose(f);
    fs::remove_all(fs::path(c.on_disk).begin()->string());
  }
}

// The 8.3 forms find files; a file about to be created gets the name written, never another's.
TEST_F(DosFiles, ANewFileGetsTheNameWrittenNeverAnothersByIts83Form) {
  struct Case {
    const char *on_disk, *asked, *mode, *written;
  } const cases[] = {
      {"scores.dat.orig", "SCORES.DAT", "w", "SCORES.DAT"},  // its 8.3 cut is SCORES.DAT
      {"longfilename.txt", "LONGFI~1.TXT", "w", "LONGFI~1.TXT"},
      {"highscores.dat", "HIGHSCOR.DAT", "a", "HIGHSCOR.DAT"},
      {"highscores.dat", "HIGHSCOR.DAT", "wb+", "HIGHSCOR.DAT"},
      {"data.txt", "DATA.TXT", "w", "data.txt"},  // the same name in another case: that file
      {"Levels/one.dat", "LEVELS\\NEW.DAT", "w", "Levels/NEW.DAT"},  // folders are found
  };
  for (const Case &c : cases) {
    write(c.on_disk, "mine");
    std::FILE *f = std::fopen(c.asked, c.mode);
    ASSERT_TRUE(f) << c.asked;
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(read(c.written), "new") << c.asked << " " << c.mode;
    if (std::string(c.written) != c.on_disk) {
      EXPECT_EQ(read(c.on_disk), "mine") << c.asked << " " << c.mode;
    }
    fs::remove_all(fs::path(c.on_disk).begin()->string());
    fs::remove(c.written);
  }
  // Reading and updating still find the file by its 8.3 form.
  write("highscores.dat", "7");
  std::FILE *f = std::fopen("HIGHSCOR.DAT", "r+");
  ASSERT_TRUE(f);
  std::fputc('8', f);
  std::fclose(f);
  EXPECT_EQ(read("highscores.dat"), "8");
  EXPECT_FALSE(fs::exists("HIGHSCOR.DAT"));
}

TEST_F(DosFiles, TextModeTranslatesLineEndsAndStopsAtCtrlZ) {
  write("in.txt", "one\r\ntwo\r\n\x1Ahidden\r\n");
  std::FILE *f = std::fopen("in.txt", "rt");
  ASSERT_TRUE(f);
  char text[32] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, f), 8u);
  EXPECT_STREQ(text, "one\ntwo\n");
  ASSERT_EQ(std::fseek(f, 4, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(f), 't');
  std::fclose(f);

  // Positions count the translated bytes, backwards and from the end too.
  f = std::fopen("in.txt", "r");
  ASSERT_TRUE(f);
  ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
  EXPECT_EQ(std::ftell(f), 8);
  ASSERT_EQ(std::fseek(f, -4, SEEK_END), 0);
  EXPECT_EQ(std::fgetc(f), 't');
  ASSERT_EQ(std::fseek(f, 2, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(f), 'e');
  EXPECT_EQ(std::fgetc(f), '\n');
  std::fclose(f);
  write("cr.txt", "a\rb\r\r\nc\r");  // lone CRs stay, the last one too
  f = std::fopen("cr.txt", "r");
  ASSERT_TRUE(f);
  EXPECT_EQ(std::fread(text, 1, sizeof text, f), 7u);
  EXPECT_EQ(std::string(text, 7), "a\rb\r\nc\r");
  std::fclose(f);

  f = std::fopen("in.txt", "rb");  // binary: every byte as it is
  ASSERT_TRUE(f);
  EXPECT_EQ(std::fread(text, 1, sizeof text, f), 19u);
  std::fclose(f);

  f = std::fopen("out.txt", "w");
  ASSERT_TRUE(f);
  std::fputs("a\nb\n", f);
  std::fclose(f);
  EXPECT_EQ(read("out.txt"), "a\r\nb\r\n");
}

// Translated as it is read: a device that never ends is read no further than asked, and a
// pipe's lines come through while its writer still holds it open.
TEST_F(DosFiles, TextModeReadsAsItGoes) {
  std::FILE *zero = std::fopen("/dev/zero", "r");
  ASSERT_TRUE(zero);
  char bytes[16] = {1};
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, zero), sizeof bytes);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_NE(std::fseek(zero, 0, SEEK_END), 0);  // it has no end to seek to
  std::fclose(zero);

  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::promise<void> line_read;
  std::atomic<bool> closed{false};
  std::thread writer([&] {
    const int fd = ::open("pipe", O_WRONLY);
    // A CRLF split between two writes is one line end.
    const bool written = ::write(fd, "one\r", 4) == 4 && ::write(fd, "\ntwo", 4) == 4;
    EXPECT_TRUE(written);
    line_read.get_future().wait_for(std::chrono::seconds(60));
    closed = true;
    ::close(fd);
  });
  std::FILE *f = std::fopen("pipe", "r");
  ASSERT_TRUE(f);
  char line[16] = {};
  EXPECT_TRUE(std::fgets(line, sizeof line, f));
  EXPECT_FALSE(closed) << "the line came only when the writer closed";
  line_read.set_value();
  EXPECT_STREQ(line, "one\n");
  EXPECT_TRUE(std::fgets(line, sizeof line, f));
  EXPECT_STREQ(line, "two");
  std::fclose(f);
  writer.join();
}

using DosScript = InFolder;

TEST_F(DosScript, ReadsEveryCommandAndNamesTheLineItCannot) {
  write("good",
        "# input\nkey 3 1e 9e\nmouse 4 10 20 1\nshot 5 a.png # the picture\n"
        "text 6 t.txt\nsound s.txt\nstall 90\n");
  dos::Script s;
  std::string error;
  ASSERT_TRUE(dos::read_script("good", s, error)) << error;
  ASSERT_EQ(s.input.events().size(), 2u);
  EXPECT_EQ(s.input.events()[0].key_bytes, (std::vector<std::uint8_t>{0x1E, 0x9E}));
  EXPECT_EQ(s.input.events()[1].mouse->y, 20);
  ASSERT_EQ(s.captures.size(), 2u);
  EXPECT_TRUE(s.captures[0].picture);
  EXPECT_EQ(s.captures[1].file, "t.txt");
  EXPECT_EQ(s.sound_file, "s.txt");
  EXPECT_EQ(s.stall_frames, 90);

  const char *const bad[] = {"key 3\n", "key x 1e\n", "mouse 1 2\n", "beep 3\n", "key 1 1e zz\n"};
  for (const char *line : bad) {
    write("bad", std::string("stall 5\n") + line);
    dos::Script b;
    EXPECT_FALSE(dos::read_script("bad", b, error)) << line;
    EXPECT_NE(error.find("bad:2:"), std::string::npos) << error;
  }
  EXPECT_FALSE(dos::read_script("missing", s, error));
}

}  // namespace
