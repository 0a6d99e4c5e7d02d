// The BIOS's and DOS's services as programs call them: registers in, registers, screens and
// memory out.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "pc/compose.h"
#include "pc/conventional_memory.h"
#include "pc/font.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"

namespace {

// Tests share one machine, so a test or table row that needs a known state resets it first. State
// set up by hand, such as a connected mouse, is put in place after this call.
pc::Machine &fresh() {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  return m;
}

// Registers not named are zero, which also selects page 0 wherever BH is the page. `ptr` stands
// for the segment and offset pair of the services that take or fill a buffer.
pc_regs regs(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0,
             const void *ptr = nullptr) {
  pc_regs r{};
  r.x.ax = ax;
  r.x.bx = bx;
  r.x.cx = cx;
  r.x.dx = dx;
  r.ptr.data = ptr;
  return r;
}

// Takes the registers by value, so a table's row keeps its input and the answer is the returned
// copy.
pc_regs call(int n, pc_regs r) {
  pc_int(n, &r);
  return r;
}

// The carry is held in two places, bit 0 of the flags and cflag, and both must be set to count.
bool carry(const pc_regs &r) {
  return (r.x.flags & 1) && r.x.cflag;
}

// A cell is a word with the character in the low byte and the attribute in the high byte; this
// reads page 0, whichever page is shown.
std::uint16_t cell(int col, int row) {
  return pc::Machine::get().bios_video.text[row * 80 + col];
}

std::string row_text(int row, int from, int count) {
  std::string s;
  for (int col = from; col < from + count; ++col) s += static_cast<char>(cell(col, row) & 0xFF);
  return s;
}

// Function 02h takes the row in DH and the column in DL; BH is 0, so this moves page 0's cursor.
void move_cursor(int row, int col) {
  call(0x10, regs(0x0200, 0, 0, static_cast<std::uint16_t>(row << 8 | col)));
}

// The 8 x 8 cell of mode 13h at text row and column as glyph bits: set where a pixel is `colour`.
std::vector<std::uint8_t> cell_bits(int row, int col, std::uint8_t colour) {
  // One byte per pixel row with the leftmost pixel in bit 7, the layout of the font tables, so the
  // result compares directly with glyph().
  std::vector<std::uint8_t> bits(8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (pc_segment_a000[(row * 8 + y) * 320 + col * 8 + x] == colour) bits[y] |= 0x80 >> x;
  return bits;
}

std::vector<std::uint8_t> glyph(const std::uint8_t *g) {
  return {g, g + 8};
}

TEST(VideoBios, CharactersWithAttributesOnTheTextScreen) {
  struct Case {
    const char *what;
    std::vector<pc_regs> calls;  // after the cursor is put at row 3, column 10
    int row, col;                // where to look
    std::string text;
    std::uint8_t attribute;
    int cursor_row, cursor_col;
  };
  // Six characters, CR and LF included, as CX counts them. Written from row 5, column 0, "Hi"
  // stays on row 5 and "yo" lands on row 6, which leaves the cursor at column 2.
  const char hello[] = "Hi\r\nyo";
  const std::uint8_t pairs[] = {'A', 0x1E, 'B', 0x4F};
  // The 72 copies of the second case start at column 10: 70 fill columns 10 to 79 of row 3 and the
  // last two land on row 4. In the AL 3 case CX is 2 because it counts characters, not the four
  // bytes of the pairs.
  const Case cases[] = {
      {"09h: CX copies with BL, the cursor stays",
       {regs(0x0958, 0x0021, 3)},
       3,
       10,
       "XXX",
       0x21,
       3,
       10},
      {"09h past the line's end goes on to the next",
       {regs(0x0959, 0x0030, 72)},
       4,
       0,
       "YY",
       0x30,
       3,
       10},
      {"0Ah keeps the attributes there",
       {regs(0x0958, 0x0021, 2), regs(0x0A5A, 0x0066, 1)},
       3,
       10,
       "ZX",
       0x21,
       3,
       10},
      {"0Eh writes at the cursor, keeps the attribute and steps on",
       {regs(0x0920, 0x0052, 1), regs(0x0E41, 0x000F)},
       3,
       10,
       "A",
       0x52,
       3,
       11},
      {"13h AL 1: BL for all, CR and LF act, the cursor moves",
       {regs(0x1301, 0x0017, 6, 0x0500, hello)},
       6,
       0,
       "yo",
       0x17,
       6,
       2},
      {"13h AL 0: the cursor stays",
       {regs(0x1300, 0x0017, 2, 0x0102, hello)},
       1,
       2,
       "Hi",
       0x17,
       3,
       10},
      {"13h AL 3: an attribute after each character",
       {regs(0x1303, 0, 2, 0x0200, pairs)},
       2,
       0,
       "A",
       0x1E,
       2,
       2},
  };
  for (const Case &c : cases) {
    fresh();
    move_cursor(3, 10);
    for (const pc_regs &r : c.calls) call(0x10, r);
    EXPECT_EQ(row_text(c.row, c.col, static_cast<int>(c.text.size())), c.text) << c.what;
    EXPECT_EQ(cell(c.col, c.row) >> 8, c.attribute) << c.what;
    // Function 03h answers for page 0 with the row in DH and the column in DL. The BIOS data area
    // holds the same pair the other way round, column at 50h and row at 51h.
    const pc_regs at = call(0x10, regs(0x0300));
    EXPECT_EQ(at.h.dh, c.cursor_row) << c.what;
    EXPECT_EQ(at.h.dl, c.cursor_col) << c.what;
    EXPECT_EQ(pc_bios_data()[0x50], c.cursor_col) << c.what << ": the cursor in the BIOS data";
    EXPECT_EQ(pc_bios_data()[0x51], c.cursor_row) << c.what;
  }
  // The table looks at the first pair's attribute alone, so the second pair is checked here: 'B'
  // is 42h and its attribute 4Fh, together 4F42h.
  fresh();
  call(0x10, regs(0x1303, 0, 2, 0x0200, pairs));
  EXPECT_EQ(cell(1, 2), 0x4F42);
  move_cursor(2, 1);
  EXPECT_EQ(call(0x10, regs(0x0800)).x.ax, 0x4F42) << "08h reads character and attribute";
}

// AH 06h scrolls up and 07h down by AL rows, and BH is the attribute of the rows cleared. Up by
// one, row 2's digits move to row 1 ("1221"), row 3's to row 2, and row 3 goes blank. Columns 0
// and 3 lie outside the window and keep their digits, which shows that whole lines are not moved.
TEST(VideoBios, ScrollsAWindowUpAndDown) {
  struct Case {
    std::uint16_t ax, bx;
    std::string rows[5];  // rows 0 to 4, columns 0 to 3, after each row r held "rrrr"
    int blank_row;        // a row of the window the scroll cleared, with attribute BH
  } cases[] = {
      {0x0601, 0x1700, {"0000", "1221", "2332", "3  3", "4444"}, 3},
      {0x0701, 0x2700, {"0000", "1  1", "2112", "3223", "4444"}, 1},
      {0x0603, 0x0700, {"0000", "1  1", "2  2", "3  3", "4444"}, 2},  // all the window holds
      {0x0700, 0x7000, {"0000", "1  1", "2  2", "3  3", "4444"}, 2},  // 0: clear
  };
  for (const Case &c : cases) {
    pc::Machine &m = fresh();
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 4; ++col)
        m.bios_video.text[row * 80 + col] = static_cast<std::uint16_t>(0x0700 | ('0' + row));
    // The window: rows 1 to 3, columns 1 and 2.
    call(0x10, regs(c.ax, c.bx, 0x0101, 0x0302));
    for (int row = 0; row < 5; ++row)
      EXPECT_EQ(row_text(row, 0, 4), c.rows[row]) << std::hex << c.ax << " row " << row;
    // The cleared cells take BH as their attribute: 1700h in BX gives 17h.
    EXPECT_EQ(cell(1, c.blank_row) >> 8, c.bx >> 8) << std::hex << c.ax;
    EXPECT_EQ(cell(0, c.blank_row) >> 8, 0x07) << "outside the window";
  }
}

// Follows two pages through writes, display, scrolling and a mode set. The steps build on each
// other: the 'P' at row 2, column 3 of page 1 and the 'Q' at the top left of page 0 are what the
// later checks look for.
TEST(VideoBios, TheTextScreensPagesEachWithItsCursor) {
  pc::Machine &m = fresh();
  call(0x10, regs(0x0200, 0x0100, 0, 0x0203));  // page 1's cursor: row 2, column 3
  call(0x10, regs(0x0950, 0x011E, 1));          // 'P' there, yellow on blue
  call(0x10, regs(0x0E51, 0x0007));             // 'Q' at page 0's cursor
  // 1Eh from BL and 50h for 'P' make the cell 1E50h.
  EXPECT_EQ(pc::BiosVideo::page(1)[2 * 80 + 3], 0x1E50);
  EXPECT_EQ(row_text(0, 0, 1), "Q");
  EXPECT_EQ(cell(3, 2), 0x0720) << "page 0 keeps its own";
  pc::ScreenState state;
  pc::capture(m, false, state);
  EXPECT_EQ(state.text[3 + 2 * 80], 0x0720) << "page 0 is shown";
  // Teletype output of 'Q' at column 0 moved page 0's cursor on by one.
  EXPECT_EQ(state.cursor_col, 1);

  // Function 05h shows the page in AL. Page 1's cursor and cells must come through as they were
  // left while page 0 was on the screen.
  call(0x10, regs(0x0501));
  pc::capture(m, false, state);
  EXPECT_EQ(state.text[3 + 2 * 80], 0x1E50) << "page 1 is shown";
  EXPECT_EQ(state.cursor_row, 2);
  EXPECT_EQ(state.cursor_col, 3);
  EXPECT_EQ(call(0x10, regs(0x0F00)).h.bh, 1);
  EXPECT_EQ(pc_bios_data()[0x62], 1);
  // Pages lie 4096 bytes apart, although 80 x 25 cells of two bytes fill just 4000, so page 1
  // starts at 1000h.
  EXPECT_EQ(pc_bios_data()[0x4E] | pc_bios_data()[0x4F] << 8, 0x1000) << "its start";
  // The data area keeps a column and row pair per page from 50h on: page 1's is at 50h + 2 * 1.
  EXPECT_EQ(pc_bios_data()[0x52], 3) << "its cursor in the BIOS data";
  EXPECT_EQ(pc_bios_data()[0x53], 2);
  const pc_regs at = call(0x10, regs(0x0300, 0x0000));
  EXPECT_EQ(at.h.dl, 1) << "page 0's cursor";
  move_cursor(0, 0);
  EXPECT_EQ(call(0x10, regs(0x0800, 0x0100)).x.ax, 0x1E50)
      << "08h reads page 1 at its own cursor, which page 0's move left";
  // The window is the whole screen, 184Fh being row 24 and column 79. Up by one, the 'P' goes from
  // row 2 to row 1 of page 1, and page 0 keeps its 'Q' at the top.
  call(0x10, regs(0x0601, 0x7000, 0, 0x184F));  // a scroll acts on the page shown
  EXPECT_EQ(pc::BiosVideo::page(1)[1 * 80 + 3], 0x1E50);
  EXPECT_EQ(row_text(0, 0, 1), "Q");
  call(0x10, regs(0x0003));
  EXPECT_EQ(pc::BiosVideo::page(1)[1 * 80 + 3], 0x0720) << "a mode set clears every page";
  EXPECT_EQ(call(0x10, regs(0x0F00)).h.bh, 0);
}

// Function 0Ch writes the pixel at column CX and row DX and 0Dh reads it back. The corners must
// work, and the first column and row outside must neither store nor read anything but 0.
TEST(VideoBios, PixelsInMode13hAndNoneOnTheTextScreen) {
  fresh();
  call(0x10, regs(0x0013));
  struct Case {
    std::uint16_t x, y;
    std::uint8_t colour;
    bool on_screen;
  } cases[] = {{0, 0, 1, true},       {319, 0, 2, true},  {0, 199, 3, true},
               {319, 199, 255, true}, {320, 0, 9, false}, {0, 200, 9, false}};
  for (const Case &c : cases) {
    call(0x10, regs(static_cast<std::uint16_t>(0x0C00 | c.colour), 0, c.x, c.y));
    EXPECT_EQ(call(0x10, regs(0x0D00, 0, c.x, c.y)).h.al, c.on_screen ? c.colour : 0)
        << c.x << "," << c.y;
    if (c.on_screen) {
      EXPECT_EQ(pc_segment_a000[c.y * 320 + c.x], c.colour);
    }
  }
  // Without a check of the column, x = 320 on row 0 would be offset 320, the first pixel of row 1.
  EXPECT_EQ(pc_segment_a000[320], 0) << "a column past the row's end writes nothing";
  call(0x10, regs(0x0003));
  const auto before = pc::Machine::get().bios_video.text;
  // On the text screen the same calls must leave the cells alone and read 0.
  call(0x10, regs(0x0C05, 0, 1, 1));
  EXPECT_EQ(call(0x10, regs(0x0D00, 0, 1, 1)).h.al, 0);
  EXPECT_EQ(pc::Machine::get().bios_video.text, before);
}

// Graphics modes keep no character codes, so function 08h has to find a character by comparing the
// cell's pixels with the font that vector 43h points at. The test checks drawing and reading with
// the ROM's font and then with one of the program's own.
TEST(VideoBios, Mode13hTextIsDrawnWithVector43hsFontAndReadBack) {
  pc::Machine &m = fresh();
  call(0x10, regs(0x0013));
  move_cursor(2, 5);
  call(0x10, regs(0x0941, 0x000C, 2));  // "AA" in colour 12
  EXPECT_EQ(cell_bits(2, 5, 12), glyph(pc::kFont8x8[0x41]));
  EXPECT_EQ(cell_bits(2, 6, 12), glyph(pc::kFont8x8[0x41]));
  // The glyph's complement is where the background must show, so the drawn cell is opaque.
  std::vector<std::uint8_t> behind = glyph(pc::kFont8x8[0x41]);
  for (std::uint8_t &row : behind) row = static_cast<std::uint8_t>(~row);
  EXPECT_EQ(cell_bits(2, 5, 0), behind) << "colour 0 behind the glyph";
  EXPECT_EQ(call(0x10, regs(0x0800)).h.al, 'A') << "read back from the pixels";
  move_cursor(2, 7);
  // An empty cell matches glyph 0 before the space at 20h, whose glyph is blank as well.
  EXPECT_EQ(call(0x10, regs(0x0800)).h.al, 0) << "an empty cell: the first blank glyph";
  // A program's own font through vector 43h.
  static std::uint8_t font[256][8];
  // Each row of a glyph is the character's own code, so 81h lights the leftmost and rightmost
  // columns of its cell and cannot be confused with another character.
  for (int ch = 0; ch < 256; ++ch) std::memset(font[ch], ch, 8);
  m.vectors[0x43] = reinterpret_cast<pc_isr>(&font[0][0]);
  move_cursor(0, 0);
  call(0x10, regs(0x0A81, 0x0003, 1));
  EXPECT_EQ(cell_bits(0, 0, 3), std::vector<std::uint8_t>(8, 0x81));
  EXPECT_EQ(call(0x10, regs(0x0800)).h.al, 0x81);
  call(0x10, regs(0x0013));
  // The program's table must not outlive the mode set; the address is the one that function 1130h
  // reports for BH 3 in the next test.
  EXPECT_EQ(reinterpret_cast<const std::uint8_t *>(m.vectors[0x43]), pc_conventional() + 0xC2000)
      << "a mode set puts the ROM's font back";
}

TEST(VideoBios, FontsWhereTheRomsKeepThem) {
  pc::Machine &m = fresh();
  // F000:FA6Eh is F0000h + FA6Eh = FFA6Eh as an offset into conventional memory. The table there
  // holds characters 0 to 127 at 8 bytes each; the upper half is reached through vector 1Fh.
  const std::uint8_t *system_rom = pc_conventional() + 0xFFA6E;
  EXPECT_EQ(std::memcmp(system_rom, pc::kFont8x8, 128 * 8), 0) << "F000:FA6Eh";
  EXPECT_EQ(
      std::memcmp(reinterpret_cast<const void *>(m.vectors[0x1F]), pc::kFont8x8[128], 128 * 8), 0)
      << "vector 1Fh: characters 80h to FFh";
  EXPECT_EQ(std::memcmp(reinterpret_cast<const void *>(m.vectors[0x43]), pc::kFont8x8, 256 * 8), 0);
  // BH selects which font pointer function 1130h returns. The first two follow the vectors, the
  // other three are fixed addresses in the video ROM.
  struct Case {
    std::uint8_t bh;
    const void *font;
  } cases[] = {
      {0, reinterpret_cast<const void *>(m.vectors[0x1F])},
      {1, reinterpret_cast<const void *>(m.vectors[0x43])},
      {3, pc_conventional() + 0xC2000},
      {4, pc_conventional() + 0xC2400},
      {6, pc_conventional() + 0xC1000},
  };
  // The pointers must be the same in both modes, while CX follows the mode: 16 scan lines in mode
  // 3 and 8 in mode 13h. DL is the number of rows less one, 24 for 25 rows.
  for (std::uint8_t mode : {0x03, 0x13}) {
    call(0x10, regs(mode));
    for (const Case &c : cases) {
      const pc_regs r = call(0x10, regs(0x1130, static_cast<std::uint16_t>(c.bh << 8)));
      EXPECT_EQ(r.ptr.data, c.font) << "BH " << int{c.bh};
      EXPECT_EQ(r.x.cx, mode == 3 ? 16 : 8) << "the mode's character height";
      EXPECT_EQ(r.h.dl, 24);
    }
  }
  EXPECT_EQ(std::memcmp(pc_conventional() + 0xC1000, pc::kFont8x16, sizeof pc::kFont8x16), 0);
  // 55h AAh is the signature with which an adapter's ROM begins.
  EXPECT_EQ(pc_conventional()[0xC0000], 0x55);
  EXPECT_EQ(pc_conventional()[0xC0001], 0xAA);
  const pc_regs alternate = call(0x10, regs(0x1130, 0x0500));
  // A table of replacement glyphs ends at a character code of 0, so a first byte of 0 means no
  // replacements.
  EXPECT_EQ(*static_cast<const std::uint8_t *>(alternate.ptr.data), 0) << "an empty table";
}

TEST(VideoBios, StateAndConfiguration) {
  fresh();
  struct Case {
    const char *what;
    pc_regs in;
    std::uint16_t ax, bx, cx;
  } cases[] = {
      {"0Fh in mode 3: 80 columns, page 0", regs(0x0F00), 0x5003, 0, 0},
      {"12h BL 10h: colour, 256 KiB, a VGA's switches", regs(0x1200, 0x0010), 0x1200, 0x0003,
       0x0009},
      {"1Ah AL 0: a VGA with a colour monitor", regs(0x1A00), 0x1A1A, 0x0008, 0},
      {"03h: the cursor's shape", regs(0x0300), 0x0300, 0, 0x0E0F},
  };
  for (const Case &c : cases) {
    const pc_regs r = call(0x10, c.in);
    EXPECT_EQ(r.x.ax, c.ax) << c.what;
    EXPECT_EQ(r.x.bx, c.bx) << c.what;
    EXPECT_EQ(r.x.cx, c.cx) << c.what;
  }
  call(0x10, regs(0x0013));
  // 28h is 40 columns, what the BIOS reports for mode 13h, and 13h is the mode.
  EXPECT_EQ(call(0x10, regs(0x0F00)).x.ax, 0x2813);
  call(0x10, regs(0x0500 | 2));
  EXPECT_EQ(call(0x10, regs(0x0F00)).h.bh, 0) << "mode 13h has one page";
  call(0x10, regs(0x0100, 0, 0x2000));
  // Bit 5 of CH hides the cursor, yet the shape reads back as it was set.
  EXPECT_EQ(call(0x10, regs(0x0300)).x.cx, 0x2000);
  EXPECT_FALSE(pc::Machine::get().bios_video.cursor_shown());
  // AL bit 7 keeps the memory.
  pc_segment_a000[77] = 5;
  // 93h is mode 13h with bit 7 set: the pixel stored before must survive it, and the plain 13h
  // below must clear it.
  call(0x10, regs(0x0093));
  EXPECT_EQ(pc_segment_a000[77], 5);
  call(0x10, regs(0x0013));
  EXPECT_EQ(pc_segment_a000[77], 0);
}

TEST(VideoBios, TheCursorsShapeShowsOnTheTextScreen) {
  struct Case {
    std::uint16_t cx;
    // A hidden cursor is given as 1 to 0, a range that no scan line satisfies. The last case has a
    // valid shape, 14 to 15, but bit 5 of CH hides it all the same.
    int first, last;  // the lit scan lines of the cursor's cell; none when first > last
  } cases[] = {{0x0E0F, 14, 15}, {0x000F, 0, 15}, {0x0607, 6, 7}, {0x2000, 1, 0}, {0x2E0F, 1, 0}};
  for (const Case &c : cases) {
    pc::Machine &m = fresh();
    call(0x10, regs(0x0100, 0, c.cx));
    const pc::Frame f = host::capture_frame(m, 0);  // the blink's visible phase
    // The cursor sits in the blank cell at the top left, so pixel column 3 of the 640-pixel rows
    // is lit just where the cursor is.
    for (int y = 0; y < 16; ++y)
      EXPECT_EQ(f.pixels[y * 640 + 3] != 0xFF000000u, y >= c.first && y <= c.last)
          << std::hex << c.cx << std::dec << " line " << y;
  }
}

TEST(VideoBios, PaletteFunctions) {
  pc::Machine &m = fresh();
  // Sixteen palette registers and then the overscan, as functions 1002h and 1009h lay them out.
  // The values 40 to 56 tell the entries apart: register 15 gets 55 and the overscan 56.
  std::uint8_t seventeen[17];
  for (int i = 0; i < 17; ++i) seventeen[i] = static_cast<std::uint8_t>(40 + i);
  call(0x10, regs(0x1002, 0, 0, 0, seventeen));
  EXPECT_EQ(m.vga.attributes()[15], 55);
  EXPECT_EQ(m.vga.overscan(), 56);
  // BL is the register and BH the value, so register 5 becomes 3Fh.
  call(0x10, regs(0x1000, 0x3F05));
  EXPECT_EQ(call(0x10, regs(0x1007, 0x0005)).h.bh, 0x3F);
  call(0x10, regs(0x1001, 0x1200));
  EXPECT_EQ(call(0x10, regs(0x1008)).h.bh, 0x12);
  call(0x10, regs(0x0B00, 0x0009));
  EXPECT_EQ(m.vga.overscan(), 9) << "0Bh BH 0: the border";
  std::uint8_t back[17] = {};
  call(0x10, regs(0x1009, 0, 0, 0, back));
  // The block read must show the single changes made since the block was loaded: register 5
  // through 1000h and the border through 0Bh.
  EXPECT_EQ(back[5], 0x3F);
  EXPECT_EQ(back[16], 9);

  // DAC entries one and a block at a time.
  call(0x10, regs(0x1010, 200, 0x0203, 0x0100));
  // Red travels in DH, green in CH and blue in CL, so DX 0100h with CX 0203h is the colour 1, 2,
  // 3.
  const pc_regs one = call(0x10, regs(0x1015, 200));
  EXPECT_EQ(one.h.dh, 1);
  EXPECT_EQ(one.h.ch, 2);
  EXPECT_EQ(one.h.cl, 3);
  std::uint8_t rgb[6] = {10, 20, 30, 40, 50, 63};
  call(0x10, regs(0x1012, 254, 2, 0, rgb));
  std::uint8_t read[9] = {};
  // Reads three entries from 253, one before the two just written at 254 and 255. The written
  // bytes therefore start at offset 3, and the first entry must still be what the DAC holds at
  // 253.
  call(0x10, regs(0x1017, 253, 3, 0, read));
  EXPECT_EQ(std::vector<std::uint8_t>(read + 3, read + 9), std::vector<std::uint8_t>(rgb, rgb + 6));
  EXPECT_EQ(read[0], m.vga.dac()[253][0]);

  // The PEL mask: pixels reach the DAC through it, also through its port.
  call(0x10, regs(0x1018, 0x0F));
  EXPECT_EQ(call(0x10, regs(0x1019)).h.bl, 0x0F);
  EXPECT_EQ(inportb(0x3C6), 0x0F);
  call(0x10, regs(0x0013));
  EXPECT_EQ(inportb(0x3C6), 0xFF) << "a mode set opens the mask";
  pc_segment_a000[0] = 0x14;  // a grey, shown as entry 4 (red) through the mask
  // The mask is applied when a pixel is shown, not when it is stored: 14h & 0Fh = 4. It is set
  // after the mode set, which would have opened it again.
  call(0x10, regs(0x1018, 0x0F));
  EXPECT_EQ(host::capture_frame(m, 0).pixels[0], 0xFFAA0000u);
  outportb(0x3C6, 0xFF);
  EXPECT_NE(host::capture_frame(m, 0).pixels[0], 0xFFAA0000u);
}

// Function 1013h with BL 0 chooses between four pages of 64 colours and sixteen of 16, and with BL
// 1 it selects the page, BH carrying the value in both. Function 101Ah answers with the page in BH
// and the choice in BL.
TEST(VideoBios, ColourPagesAndBlinkOnTheTextScreen) {
  pc::Machine &m = fresh();
  struct Case {
    std::vector<std::uint16_t> bx;  // AL 13h calls
    int dac_of_colour_1;
    std::uint16_t state;  // AL 1Ah's BX
  } cases[] = {
      {{}, 1, 0x0000},
      {{0x0101}, 64 + 1, 0x0100},                   // four pages of 64: page 1
      {{0x0100, 0x0301}, 3 * 16 + 1, 0x0301},       // sixteen of 16: page 3
      {{0x0100, 0x0B01}, 0x80 | 0x30 | 1, 0x0B01},  // page 11: bits 6-7 and 4-5
  };
  for (const Case &c : cases) {
    fresh();
    for (std::uint16_t bx : c.bx) call(0x10, regs(0x1013, bx));
    // Page 11 of sixteen is 1011b: its upper two bits give 80h and its lower two 30h, so colour 1
    // shows entry B1h, which is 11 * 16 + 1.
    EXPECT_EQ(m.vga.text_dac_index(1), c.dac_of_colour_1) << std::hex << c.state;
    EXPECT_EQ(call(0x10, regs(0x101A)).x.bx, c.state);
  }
  // Attribute bit 7: blinking (a dark background) or a bright background.
  fresh();
  m.bios_video.text[0] = 0x8F00 | 'X';           // white on blink + black
  call(0x10, regs(0x1010, 56, 0x0A0B, 0x0C00));  // entry 56: bright black, the 8th colour
  // The frame's first pixel belongs to the background of the 'X' and not to its strokes, so it
  // shows what bit 7 of the attribute does. While blinking is on, that background is colour 0.
  const std::uint32_t blinking = host::capture_frame(m, 0).pixels[0];
  // BL 0 turns blinking off, and bit 7 then makes the background colour 8, which reaches the DAC
  // at entry 56.
  call(0x10, regs(0x1003, 0));
  EXPECT_FALSE(m.vga.mode_control() & 0x08);
  const std::uint32_t bright = host::capture_frame(m, 0).pixels[0];
  EXPECT_EQ(blinking, 0xFF000000u);
  // The DAC's 6-bit levels are widened to 8 bits: red 0Ch becomes 30h, green 0Ah 28h and blue 0Bh
  // 2Ch.
  EXPECT_EQ(bright, 0xFF30282Cu);
}

// The keyboard buffer through interrupt 16h.
TEST(KeyboardBios, StoresKeysAndServesTheGreyKeysByFunction) {
  pc::Machine &m = fresh();
  // Function 01h looks without waiting; the zero flag, bit 6 of the flags, says that the buffer is
  // empty.
  EXPECT_TRUE(call(0x16, regs(0x0100)).x.flags & 0x40) << "no key: the zero flag";
  // Function 05h stores the key in CX as if typed, scan code in CH and character in CL: 1E61h is
  // 'a'. AL 0 means that there was room.
  EXPECT_EQ(call(0x16, regs(0x0500, 0, 0x1E61)).h.al, 0);
  const pc_regs waiting = call(0x16, regs(0x0100));
  EXPECT_FALSE(waiting.x.flags & 0x40);
  EXPECT_EQ(waiting.x.ax, 0x1E61);
  // Function 01h left the key in the buffer, so function 00h still finds it and takes it out.
  EXPECT_EQ(call(0x16, regs(0x0000)).x.ax, 0x1E61);
  int stored = 0;
  while (call(0x16, regs(0x0500, 0, 0x3062)).h.al == 0) ++stored;
  // A ring of 16 places holds 15 keys, because a sixteenth would make full look the same as empty.
  // The loop after this empties the buffer again by reading until the zero flag is set.
  EXPECT_EQ(stored, 15) << "the buffer holds 15 keys; AL 1 when it is full";
  while (!(call(0x16, regs(0x0100)).x.flags & 0x40)) call(0x16, regs(0x0000));

  struct Case {
    std::vector<std::uint8_t> bytes;
    // Function 10h tells the grey keys apart by E0h in one of the two bytes. Function 00h turns
    // them into the older codes: 48E0h becomes 4800h, E00Dh becomes 1C0Dh and E02Fh becomes 352Fh.
    std::uint16_t plain, enhanced;  // AH 00h's answer and AH 10h's
  } cases[] = {
      {{0x48, 0xC8}, 0x4800, 0x4800},              // the keypad's Up
      {{0xE0, 0x48, 0xE0, 0xC8}, 0x4800, 0x48E0},  // grey Up
      {{0xE0, 0x1C, 0xE0, 0x9C}, 0x1C0D, 0xE00D},  // keypad Enter
      {{0xE0, 0x35, 0xE0, 0xB5}, 0x352F, 0xE02F},  // keypad slash
      {{0x1C, 0x9C}, 0x1C0D, 0x1C0D},
  };
  for (const Case &c : cases) {
    // Reading takes the key out of the buffer, so the same bytes are sent again after a reset for
    // the second function.
    for (std::uint16_t ah : {0x0000, 0x1000}) {
      m.reset();
      for (std::uint8_t b : c.bytes) m.key_byte(b);
      for (std::size_t i = 0; i < c.bytes.size(); ++i) inportb(0x3C9);  // each byte comes in
      EXPECT_EQ(call(0x16, regs(ah)).x.ax, ah ? c.enhanced : c.plain)
          << std::hex << int{c.bytes[0]} << " " << int{c.bytes[1]};
    }
  }
}

TEST(KeyboardBios, ShiftFlagsTellLeftFromRightAndLocksFromKeysHeld) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    // In AL, 04h is ctrl and 08h alt on either side, and 10h, 20h, 40h and 80h are the scroll,
    // num, caps and insert states. In AH, 01h and 02h are the left ctrl and alt, 04h and 08h the
    // right ones, and 40h is the caps lock key itself being down.
    std::uint8_t flags, extended;  // AH 02h's AL, AH 12h's AH
  } cases[] = {
      {{0x1D}, 0x04, 0x01},                    // left ctrl
      {{0xE0, 0x1D}, 0x04, 0x04},              // right ctrl
      {{0x38}, 0x08, 0x02},                    // left alt
      {{0xE0, 0x38}, 0x08, 0x08},              // right alt
      {{0x1D, 0xE0, 0x1D, 0x9D}, 0x04, 0x04},  // both, then the left released
      {{0x3A, 0xBA}, 0x40, 0x00},              // caps lock on
      {{0x3A, 0x3A, 0x3A}, 0x40, 0x40},        // held: the repeats toggle nothing
      {{0x46, 0xC6}, 0x10, 0x00},              // scroll lock
      {{0xE0, 0x52, 0xE0, 0xD2}, 0x80, 0x00},  // grey Insert
      {{0x45, 0xC5, 0x52, 0xD2}, 0x20, 0x00},  // num lock on: the keypad's 0 is a digit
  };
  // A lock changes on the first press alone: three 3Ah bytes with no release leave caps lock on,
  // where toggling at every byte would pass for the same result with three but not show the key as
  // held. After num lock, the keypad's 52h must not toggle the insert state.
  for (const Case &c : cases) {
    pc::Machine &m = fresh();
    for (std::uint8_t b : c.bytes) m.key_byte(b);
    for (std::size_t i = 0; i < c.bytes.size(); ++i) inportb(0x3C9);
    const pc_regs r = call(0x16, regs(0x1200));
    EXPECT_EQ(call(0x16, regs(0x0200)).h.al, c.flags) << std::hex << int{c.bytes[0]};
    EXPECT_EQ(r.h.al, c.flags);
    EXPECT_EQ(r.h.ah, c.extended) << std::hex << int{c.bytes[0]} << " " << c.bytes.size();
    // The byte at 17h of the BIOS data is what programs read directly, so it has to agree with
    // both functions.
    EXPECT_EQ(pc_bios_data()[0x17], c.flags);
  }
}

// Keys typed at frames 2, 3 and so on, each pressed and released: scan codes.
host::HeadlessOptions typing(std::vector<std::uint8_t> scans) {
  host::HeadlessOptions o;
  std::int64_t frame = 2;
  // One key per frame keeps the order; the release is the scan code with bit 7 set, so 1Eh is
  // followed by 9Eh.
  for (std::uint8_t s : scans) o.script.keys(frame++, {s, static_cast<std::uint8_t>(s | 0x80)});
  return o;
}

// The programs given to run_headless are lambdas without captures, so what they read comes back to
// the test through this string.
std::string g_got;

TEST(DosConsole, WritesToStandardOutputAndTheScreen) {
  const host::HeadlessResult r = host::run_headless([] {
    call(0x21, regs(0x0200, 0, 0, 'A'));
    call(0x21, regs(0x0600, 0, 0, 'B'));
    // The dollar sign ends the string for function 09h and is not printed; the text after it would
    // show up in the output if the end were missed.
    const char text[] = "CD\r\nE$not this";
    const pc_regs done = call(0x21, regs(0x0900, 0, 0, 0, text));
    return done.h.al == '$' ? 0 : 1;
  });
  EXPECT_EQ(r.status, 0);
  // Standard output receives CR and LF as bytes, while the screen acts on them and puts the 'E' at
  // the start of row 1.
  EXPECT_EQ(r.output, "ABCD\r\nE");
  EXPECT_EQ(row_text(0, 0, 4), "ABCD");
  EXPECT_EQ(row_text(1, 0, 2), "E ");
}

TEST(DosConsole, ReadsTheKeyboardWaitingAsTheBiosDoes) {
  // a, b, Up (grey), then the line: c, x, y, v (one too many), Backspace, z, Enter.
  host::HeadlessOptions o = typing({0x1E, 0x30});
  // The grey Up comes at frame 4, after 'a' at 2 and 'b' at 3 and before the line that starts at
  // 5.
  o.script.keys(4, {0xE0, 0x48, 0xE0, 0xC8});
  std::int64_t frame = 5;
  for (std::uint8_t s : {0x2E, 0x2D, 0x15, 0x2F, 0x0E, 0x2C, 0x1C})
    o.script.keys(frame++, {s, static_cast<std::uint8_t>(s | 0x80)});
  const host::HeadlessResult r = host::run_headless(
      [] {
        g_got.clear();
        // With DL FFh function 06h reads instead of writing and does not wait. Nothing has been
        // typed this early, so the zero flag is set and 0Bh below answers 0.
        const pc_regs none = call(0x21, regs(0x06FF, 0, 0, 0xFF));
        g_got += none.x.flags & 0x40 ? "none " : "some ";
        g_got += std::to_string(call(0x21, regs(0x0B00)).h.al) + " ";
        g_got += static_cast<char>(call(0x21, regs(0x0100)).h.al);  // waits; echoed
        g_got += static_cast<char>(call(0x21, regs(0x0800)).h.al);  // not echoed
        // A key without a character takes two reads: first 0, then the scan code, 48h = 72 for Up.
        g_got += " " + std::to_string(call(0x21, regs(0x0700)).h.al);
        g_got += " " + std::to_string(call(0x21, regs(0x0700)).h.al) + " ";
        // The first byte gives the room for the line, carriage return included: 4 allows three
        // characters. DOS puts the count in the second byte and the text from the third, hence 2 +
        // 4 bytes.
        unsigned char line[6] = {4};
        call(0x21, regs(0x0A00, 0, 0, 0, line));
        g_got += std::to_string(line[1]) + ":" + std::string(line + 2, line + 2 + line[1]);
        g_got += line[2 + line[1]] == '\r' ? " CR" : " no CR";
        return 0;
      },
      o);
  EXPECT_EQ(r.status, 0) << r.error;
  // c, x and y fill the line, v finds no room, Backspace takes the y away and z replaces it.
  EXPECT_EQ(g_got, "none 0 ab 0 72 3:cxz CR") << "the line holds 3 of its 4: v was refused";
  // The 'b' is missing because function 08h does not echo, and the refused v is not echoed either.
  // Backspace rubs out the y on the screen as back, space, back.
  EXPECT_EQ(r.output, "acxy\b \bz\r") << "01h and 0Ah echo";
}

TEST(DosConsole, FlushThenRead) {
  host::HeadlessOptions o = typing({0x1E, 0x30});
  // 'c' comes at frame 8, well after the four frames that the program waits, so it is not in the
  // buffer when that is emptied.
  o.script.keys(8, {0x2E, 0xAE});
  const host::HeadlessResult r = host::run_headless(
      [] {
        // Both conditions are needed: a key being ready proves just that 'a' is in, and the time
        // covers 'b' at frame 3.
        while (call(0x21, regs(0x0B00)).h.al == 0 ||
               pc::Machine::get().host().now() < 4 * pc::kFrameNs)
          call(0x10, regs(0x0F00));  // until both keys are in
        // Function 0Ch empties the buffer and then runs the function in AL, here 08h, which has to
        // wait for a new key.
        g_got = static_cast<char>(call(0x21, regs(0x0C08)).h.al);
        return 0;
      },
      o);
  EXPECT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(g_got, "c") << "a and b were thrown away";
}

TEST(DosMemory, BlocksInConventionalMemoryWithTheirControlBlocks) {
  fresh();
  // Function 62h gives the program's segment in BX; a segment times 16 is the offset into
  // conventional memory.
  const pc_regs psp = call(0x21, regs(0x6200));
  const unsigned char *p = pc_conventional() + psp.x.bx * 16;
  EXPECT_EQ(p[0], 0xCD) << "INT 20h at the PSP's start";
  EXPECT_EQ(p[2] | p[3] << 8, 0xA000) << "the top of memory";
  EXPECT_EQ(call(0x21, regs(0x2F00)).ptr.data, p + 0x80) << "the DTA at PSP:80h";

  // The largest block: what a request too large is told.
  pc_regs too_big = call(0x21, regs(0x4800, 0xFFFF));
  // FFFFh paragraphs are nearly 1 MiB and cannot be had, so the call fails with error 8 and leaves
  // the size of the largest free block in BX.
  ASSERT_TRUE(carry(too_big));
  EXPECT_EQ(too_big.x.ax, 8);
  const std::uint16_t largest = too_big.x.bx;
  EXPECT_GT(largest, 0x8000);

  const pc_regs a = call(0x21, regs(0x4800, 0x100));
  const pc_regs b = call(0x21, regs(0x4800, 0x200));
  ASSERT_FALSE(carry(a));
  ASSERT_FALSE(carry(b));
  // Sizes are in paragraphs of 16 bytes. b starts after a's 100h paragraphs and the one that holds
  // b's own control block.
  EXPECT_EQ(b.x.ax, a.x.ax + 0x101) << "one control block between them";
  EXPECT_EQ(a.ptr.data, pc_conventional() + a.x.ax * 16);
  const unsigned char *mcb = pc_conventional() + (a.x.ax - 1) * 16;
  // 'M' says that another block follows; 'Z' marks the last. The owner's segment is the word at
  // offset 1 and the size the word at offset 3.
  EXPECT_EQ(mcb[0], 'M');
  EXPECT_EQ(mcb[1] | mcb[2] << 8, psp.x.bx) << "owned by the program";
  EXPECT_EQ(mcb[3] | mcb[4] << 8, 0x100);

  // The chain from the environment's block to the last one covers everything up to A000h.
  const unsigned char *q = p + 0x2C;
  // The word at 2Ch of the PSP is the environment's segment, and its control block is the
  // paragraph just below.
  std::uint16_t seg = static_cast<std::uint16_t>((q[0] | q[1] << 8) - 1);
  int blocks = 0;
  while (true) {
    const unsigned char *c = pc_conventional() + seg * 16;
    ASSERT_TRUE(c[0] == 'M' || c[0] == 'Z') << std::hex << seg;
    ++blocks;
    // The next control block lies past this one's single paragraph and its size. At the last block
    // the same sum gives the end of memory, which is compared with A000h below.
    seg = static_cast<std::uint16_t>(seg + 1 + (c[3] | c[4] << 8));
    if (c[0] == 'Z') break;
  }
  EXPECT_EQ(seg, 0xA000);
  EXPECT_EQ(blocks, 5) << "environment, PSP, a, b, the free rest";

  // The rows run in order on the same blocks, so each depends on those before it. Growing a to
  // 400h is possible just because b was freed: a's 100h, b's control block and b's 200h make 301h,
  // and the rest comes from the free block behind.
  struct Case {
    const char *what;
    std::uint16_t ax, bx;
    const void *block;
    bool fails;
    std::uint16_t error;
  } cases[] = {
      {"a shrinks", 0x4A00, 0x80, a.ptr.data, false, 0},
      {"a grows back into what it left", 0x4A00, 0x100, a.ptr.data, false, 0},
      {"a cannot grow over b", 0x4A00, 0x102, a.ptr.data, true, 8},
      {"b is freed", 0x4900, 0, b.ptr.data, false, 0},
      {"and not twice", 0x4900, 0, b.ptr.data, true, 9},
      {"a grows over where b was", 0x4A00, 0x400, a.ptr.data, false, 0},
      {"no block there", 0x4900, 0, pc_conventional() + 0x50000, true, 9},
  };
  for (const Case &c : cases) {
    const pc_regs r = call(0x21, regs(c.ax, c.bx, 0, 0, c.block));
    EXPECT_EQ(carry(r), c.fails) << c.what;
    if (c.fails) {
      EXPECT_EQ(r.x.ax, c.error) << c.what;
    }
  }
  // A resize leaves the block where it is, so the control block found earlier still describes a.
  EXPECT_EQ(mcb[3] | mcb[4] << 8, 0x400);
  const pc_regs grow = call(0x21, regs(0x4A00, 0xF000, 0, 0, a.ptr.data));
  EXPECT_TRUE(carry(grow));
  // The refusal reports how far a could grow. With b gone, a is the first block after the program
  // and can take the whole rest, the size found at the start.
  EXPECT_EQ(grow.x.bx, largest) << "all there is after the program's block";
  EXPECT_EQ(mcb[3] | mcb[4] << 8, 0x400) << "a failed resize leaves the block as it was";
  call(0x21, regs(0x4900, 0, 0, 0, a.ptr.data));
  // The same figure as at the start shows that the freed pieces were joined again and not left as
  // separate blocks.
  EXPECT_EQ(call(0x21, regs(0x4800, 0xFFFF)).x.bx, largest) << "all of it free again";
}

TEST(DosServices, VersionDriveTransferAddressAndVectors) {
  fresh();
  // AL is the major version and AH the minor one, so 0005h is version 5.0.
  EXPECT_EQ(call(0x21, regs(0x3000)).x.ax, 0x0005);
  // Drives count from 0 for A:, so 2 is C:.
  EXPECT_EQ(call(0x21, regs(0x1900)).h.al, 2);
  char dta[128];
  call(0x21, regs(0x1A00, 0, 0, 0, dta));
  EXPECT_EQ(call(0x21, regs(0x2F00)).ptr.data, dta);
}

// The date and time DOS and the real-time clock give, within the host's local time read before
// and after from the clock they read: time() reads a coarser one, a tick behind at a second's
// turn.
time_t as_time(int year, int month, int day, int hour, int minute, int second) {
  tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value lets mktime work out whether summer time applies on that date.
  t.tm_isdst = -1;
  return mktime(&t);
}

int bcd(std::uint8_t v) {
  // Each half of the byte is a decimal digit: 59h gives 5 * 10 + 9 = 59.
  return (v >> 4) * 10 + (v & 15);
}

TEST(Clock, DosAndTheRealTimeClockTellTheHostsLocalTime) {
  fresh();
  using std::chrono::system_clock;
  const time_t before = system_clock::to_time_t(system_clock::now());
  const pc_regs date = call(0x21, regs(0x2A00));
  const pc_regs clock = call(0x21, regs(0x2C00));
  const pc_regs rtc_time = call(0x1A, regs(0x0200));
  const pc_regs rtc_date = call(0x1A, regs(0x0400));
  const time_t after = system_clock::to_time_t(system_clock::now());
  // DOS gives the year in CX, month and day in DH and DL, then hour and minute in CH and CL and
  // seconds in DH. With whole seconds on both sides, the bounds include equality.
  const time_t dos = as_time(date.x.cx, date.h.dh, date.h.dl, clock.h.ch, clock.h.cl, clock.h.dh);
  EXPECT_GE(dos, before);
  EXPECT_LE(dos, after);
  EXPECT_LT(clock.h.dl, 100);
  tm local{};
  localtime_r(&dos, &local);
  // DOS counts weekdays from Sunday as 0, as tm_wday does.
  EXPECT_EQ(date.h.al, local.tm_wday);
  const time_t rtc =
      as_time(bcd(rtc_date.h.ch) * 100 + bcd(rtc_date.h.cl), bcd(rtc_date.h.dh), bcd(rtc_date.h.dl),
              bcd(rtc_time.h.ch), bcd(rtc_time.h.cl), bcd(rtc_time.h.dh));
  EXPECT_GE(rtc, before);
  EXPECT_LE(rtc, after);
  EXPECT_FALSE(carry(rtc_time));
}

TEST(Clock, SetsAndRefusesAsDosAndTheBiosDo) {
  struct Case {
    const char *what;
    int n;
    pc_regs set;
    bool refused;
    // Year 0 marks a row that sets no date, for which the date is not read back. Rows that set one
    // also expect the hour and minute of the last time set before them, so their order matters.
    int year, month, day, hour, minute;  // read back after, when set
  } cases[] = {
      {"DOS time", 0x21, regs(0x2D00, 0, 0x0C22, 0), false, 0, 0, 0, 12, 34},
      {"DOS date, a leap day", 0x21, regs(0x2B00, 0, 2000, 0x021D), false, 2000, 2, 29, 12, 34},
      {"DOS date before 1980", 0x21, regs(0x2B00, 0, 1979, 0x0101), true, 0, 0, 0, 0, 0},
      {"DOS: no 30 February", 0x21, regs(0x2B00, 0, 2001, 0x021E), true, 0, 0, 0, 0, 0},
      {"DOS: no hour 24", 0x21, regs(0x2D00, 0, 0x1800, 0), true, 0, 0, 0, 0, 0},
      {"RTC time in BCD", 0x1A, regs(0x0300, 0, 0x2359, 0), false, 0, 0, 0, 23, 59},
      {"RTC date in BCD", 0x1A, regs(0x0500, 0, 0x2024, 0x1231), false, 2024, 12, 31, 23, 59},
      {"RTC: month 13", 0x1A, regs(0x0500, 0, 0x2024, 0x1301), true, 0, 0, 0, 0, 0},
  };
  fresh();
  for (const Case &c : cases) {
    const pc_regs r = call(c.n, c.set);
    // DOS refuses with AL FFh, the BIOS with the carry flag.
    EXPECT_EQ(c.n == 0x21 ? r.h.al == 0xFF : carry(r), c.refused) << c.what;
    if (c.refused) continue;
    // The time is read back through DOS and the date through the BIOS, whichever of them set it,
    // so the two have to share one clock.
    const pc_regs t = call(0x21, regs(0x2C00));
    EXPECT_EQ(t.h.ch, c.hour) << c.what;
    EXPECT_EQ(t.h.cl, c.minute) << c.what;
    if (c.year == 0) continue;
    const pc_regs d = call(0x1A, regs(0x0400));
    EXPECT_EQ(bcd(d.h.ch) * 100 + bcd(d.h.cl), c.year) << c.what;
    EXPECT_EQ(bcd(d.h.dh), c.month) << c.what;
    EXPECT_EQ(bcd(d.h.dl), c.day) << c.what;
  }
  // The dates set above must not survive a reset, or later tests would see them.
  fresh();
  const time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const pc_regs d = call(0x21, regs(0x2A00));
  tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(d.x.cx, local.tm_year + 1900) << "a reset gives the host's clock back";
}

pc_regs mouse(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  return call(0x33, regs(ax, bx, cx, dx));
}

// Two presses and one release of the left button are made at known places, and the table then asks
// for them in order. The second row repeats the first to show that reading a count clears it,
// while the position of the last press stays.
TEST(MouseServices, ButtonCountsMotionAndInformation) {
  pc::Machine &m = fresh();
  m.mouse.connect(true);
  // The reset puts the pointer at the centre, 320, 100, from which the motion below is counted.
  mouse(0);
  m.mouse.host_move(100, 50);
  m.mouse.host_buttons(1);
  m.mouse.host_move(200, 60);
  m.mouse.host_buttons(0);
  m.mouse.host_buttons(1);
  struct Case {
    const char *what;
    std::uint16_t ax, bx;
    std::uint16_t out_ax, out_bx, out_cx, out_dx;
  } cases[] = {
      {"5: left presses, the last at 200, 60", 5, 0, 1, 2, 200, 60},
      {"5: counted afresh", 5, 0, 1, 0, 200, 60},
      {"6: left releases", 6, 0, 1, 1, 200, 60},
      {"5: right, never", 5, 1, 1, 0, 0, 0},
      // From the centre (320, 100): 120 units across, 40 rows down at 16 mickeys per 8.
      {"0Bh: mickeys since the reset", 0x0B, 0, 0x0B, 0, 0x10000 - 120, 0x10000 - 80},
      {"0Bh: none since", 0x0B, 0, 0x0B, 0, 0, 0},
      {"24h: version 8.20, a PS/2 mouse", 0x24, 0, 0x24, 0x0820, 0x0400, 0},
      {"21h: the software reset", 0x21, 0, 0xFFFF, 3, 0, 0},
  };
  // Motion comes back as signed 16-bit counts: 120 to the left is 10000h - 120 = FF88h, and 40
  // rows up at 16 mickeys per 8 are -80.
  for (const Case &c : cases) {
    const pc_regs r = mouse(c.ax, c.bx);
    EXPECT_EQ(r.x.ax, c.out_ax) << c.what;
    EXPECT_EQ(r.x.bx, c.out_bx) << c.what;
    EXPECT_EQ(r.x.cx, c.out_cx) << c.what;
    EXPECT_EQ(r.x.dx, c.out_dx) << c.what;
  }
  // CX and DX are the mickeys per 8 units. At 16 and 8, the move of 10 each way from the centre
  // counts 20 across and 10 down.
  mouse(0x0F, 0, 16, 8);        // twice the mickeys across, half down
  m.mouse.host_move(330, 110);  // from the centre, where the reset put it
  const pc_regs moved = mouse(0x0B);
  EXPECT_EQ(moved.x.cx, 20);
  EXPECT_EQ(moved.x.dx, 10);
  // Function 1Ah stores the sensitivities and 1Bh returns them; BX and DX are checked.
  mouse(0x1A, 10, 20, 30);
  const pc_regs sensitivity = mouse(0x1B);
  EXPECT_EQ(sensitivity.x.bx, 10);
  EXPECT_EQ(sensitivity.x.dx, 30);
  m.mouse.connect(false);
  // The answer of a call with no driver is AX unchanged, which is how a program can tell that
  // nobody replied.
  EXPECT_EQ(mouse(0x21).x.ax, 0x21) << "no driver: AX as it was";
}

TEST(MouseServices, TheTextScreensPointer) {
  // The pointer shows as the cell ANDed with a screen mask and then XORed with a cursor mask. The
  // default turns 0741h into 0741h XOR 7700h = 7041h; a screen mask of 0 drops the cell, leaving
  // the cursor mask 1F2Ah itself.
  struct Case {
    const char *what;
    std::vector<pc_regs> calls;  // after a reset, with the device at column 12, row 6
    std::uint16_t cell;          // what the frame shows there; 0741h is in memory
  } cases[] = {
      {"hidden", {}, 0x0741},
      {"the default masks invert the colours", {regs(1)}, 0x7041},
      {"a program's masks", {regs(1), regs(0x0A, 0, 0x0000, 0x1F2A)}, 0x1F2A},
      {"the hardware cursor instead", {regs(1), regs(0x0A, 1, 6, 7)}, 0x0741},
      {"a reset puts the default masks back", {regs(0x0A, 0, 0, 0x1F2A), regs(0), regs(1)}, 0x7041},
  };
  for (const Case &c : cases) {
    pc::Machine &m = fresh();
    m.mouse.connect(true);
    mouse(0);
    for (const pc_regs &r : c.calls) call(0x33, r);
    // Moved after the calls, since a reset among them would centre the pointer again. At 8 units
    // per cell, 100 and 50 fall in column 12 and row 6.
    m.mouse.host_move(100, 50);
    m.bios_video.text[6 * 80 + 12] = 0x0741;
    pc::ScreenState state;
    pc::capture(m, false, state);
    EXPECT_EQ(state.text[6 * 80 + 12], c.cell) << c.what;
    // The pointer is laid over the captured picture, so the program's own cell must still read
    // 0741h.
    EXPECT_EQ(m.bios_video.text[6 * 80 + 12], 0x0741) << c.what << ": memory stays as it is";
  }
}

}  // namespace
