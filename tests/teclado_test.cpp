// The keyboard interrupt handler on the emulated PC: bytes reach it through the keyboard
// controller and interrupt 9, as the hardware delivers them.
#include "teclado/teclado.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pc/bios_keyboard.h"
#include "pc/machine.h"

extern "C" int c_client_reads_tecla(int code);

namespace {

using Table = std::array<unsigned char, 128>;

class Teclado : public ::testing::Test {
 protected:
  void SetUp() override { m.reset(); }
  void TearDown() override { DesinstalaTeclado(); }

  // The controller receives the bytes; the machine delivers each as one keyboard interrupt.
  void feed(const std::vector<std::uint8_t> &bytes) {
    for (std::uint8_t b : bytes) m.key_byte(b);
    m.service();
  }
  static Table table() {
    Table t;
    for (int i = 0; i < 128; ++i) t[i] = tecla[i];
    return t;
  }

  pc::Machine &m = pc::Machine::get();
};

void other_handler() {}

TEST_F(Teclado, InstallClearsTheTableAndTakesVector9) {
  for (int i = 0; i < 128; ++i) tecla[i] = 1;  // left over from an earlier installation
  feed({0x1E});                                // 'a' goes down before the installation...
  ASSERT_FALSE(m.bios_keyboard.empty());
  InstalaTeclado();
  EXPECT_EQ(table(), Table{}) << "...and still reads 0 until its next make code";
  EXPECT_EQ(HayIntTeclado, 1);
  EXPECT_EQ(Anterior9h, &pc::BiosKeyboard::isr);
  EXPECT_EQ(m.vectors[9], &IntTeclado);
  feed({0x1E});
  EXPECT_EQ(tecla[0x1E], 1);
}

TEST_F(Teclado, EachByteSetsOrClearsTheEntryOfItsLowSevenBits) {
  struct Case {
    const char *what;
    std::vector<std::uint8_t> bytes;
    std::vector<int> down;  // the entries that read 1 afterwards; all others read 0
  } cases[] = {
      {"make code", {0x1C}, {0x1C}},
      {"make then break", {0x1C, 0x9C}, {}},
      {"auto-repeat", {0x1C, 0x1C, 0x1C}, {0x1C}},
      {"several keys held", {0x1E, 0x1F, 0x20, 0x48}, {0x1E, 0x1F, 0x20, 0x48}},
      {"one of several released", {0x1E, 0x1F, 0x20, 0x9F}, {0x1E, 0x20}},
      {"E0h clears entry 60h only", {0x60, 0x4D, 0x1C, 0xE0}, {0x4D, 0x1C}},
      {"E1h clears entry 61h", {0x61, 0xE1}, {}},
      {"grey Right is keypad Right", {0xE0, 0x4D}, {0x4D}},
      {"keypad Right released by grey break", {0x4D, 0xE0, 0xCD}, {}},
      {"keypad Enter is Enter", {0xE0, 0x1C}, {0x1C}},
      {"acknowledge FAh clears entry 7Ah", {0x7A, 0x05, 0xFA}, {0x05}},
      {"the whole range", {0x00, 0x7F, 0x80}, {0x7F}},
  };
  for (const Case &c : cases) {
    SetUp();
    InstalaTeclado();
    feed(c.bytes);
    Table want{};
    for (int k : c.down) want[k] = 1;
    EXPECT_EQ(table(), want) << c.what;
    // One read of port 60h and one end of interrupt per byte; the system saw nothing.
    EXPECT_EQ(m.port_reads[0x60], c.bytes.size()) << c.what;
    EXPECT_EQ(m.port_writes[0x20], c.bytes.size()) << c.what;
    EXPECT_FALSE(m.pic.in_service() & 0x02) << c.what;
    EXPECT_TRUE(m.bios_keyboard.empty()) << c.what;
    DesinstalaTeclado();
  }
}

TEST_F(Teclado, UninstallWithoutInstallationLeavesVector9Alone) {
  m.vectors[9] = &other_handler;
  Anterior9h = nullptr;
  DesinstalaTeclado();
  EXPECT_EQ(m.vectors[9], &other_handler);
  EXPECT_EQ(HayIntTeclado, 0);
}

TEST_F(Teclado, UninstallRestoresThePreviousHandlerOnceAndFreezesTheTable) {
  InstalaTeclado();
  feed({0x1C, 0x48});
  DesinstalaTeclado();
  EXPECT_EQ(HayIntTeclado, 0);
  EXPECT_EQ(m.vectors[9], &pc::BiosKeyboard::isr);

  feed({0x9C, 0x1E, 0x9E});  // Enter up, 'a' typed: to the system, not the table
  EXPECT_EQ(tecla[0x1C], 1);
  EXPECT_EQ(tecla[0x48], 1);
  EXPECT_EQ(tecla[0x1E], 0);
  ASSERT_FALSE(m.bios_keyboard.empty());
  EXPECT_EQ(m.bios_keyboard.pop(), 0x1E61);

  m.vectors[9] = &other_handler;
  DesinstalaTeclado();  // a second time: nothing to put back
  EXPECT_EQ(m.vectors[9], &other_handler);
  EXPECT_EQ(HayIntTeclado, 0);
}

TEST_F(Teclado, CHeaderWorksFromC) {
  InstalaTeclado();
  feed({0x1C});
  EXPECT_EQ(c_client_reads_tecla(0x1C), 256 + 1);
}

}  // namespace
