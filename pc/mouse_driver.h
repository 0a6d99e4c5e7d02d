// The mouse driver (interrupt 33h) with the pointing device behind it. The host reports the
// device's absolute position and buttons; programs see the driver's 640 x 200 space of mode 13h,
// where a screen column is half the horizontal coordinate.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "compose.h"
#include "interrupts.h"
#include "poll_pacer.h"

namespace pc {

class Machine;

class MouseDriver {
 public:
  static constexpr int kWidth = 640, kHeight = 200;

  // Power-on: no device connected, the driver in its reset state, its service as vector 33h.
  void install(Machine &m);
  void service(pc_regs &r, Machine &m);

  // Host side, any thread. `x` is in driver units (0 to 639), `y` the row; the driver keeps
  // them inside its range. Buttons: bit 0 left, bit 1 right, bit 2 middle.
  void connect(bool present);
  void host_move(int x, int y);
  void host_buttons(std::uint16_t buttons);

  // The pointer as the display shows it, in screen pixels.
  PointerState pointer() const;
  // On the text screen, the software pointer of service 0Ah: the cell under it ANDed with the
  // screen mask and XORed with the cursor mask.
  void draw_text_pointer(std::uint16_t *cells, int columns, int rows) const;

 private:
  struct Answer {
    std::uint16_t buttons, x, y;
    bool operator==(const Answer &) const = default;
  };
  struct Counted {  // presses or releases of one button since the program last asked
    std::uint16_t count = 0, x = 0, y = 0;  // and where the last one was
  };
  void reset_driver();
  void button_info(pc_regs &r, std::array<Counted, 3> &counted);
  void motion(pc_regs &r);
  void place(int x, int y);
  void read(pc_regs &r, Machine &m);
  Answer answer() const;

  mutable std::mutex mutex_;  // the host writes from its own thread
  bool present_ = false;
  int hidden_ = 1;  // the pointer shows at 0
  int x_ = 0, y_ = 0;
  int x_min_ = 0, x_max_ = kWidth - 1, y_min_ = 0, y_max_ = kHeight - 1;
  std::uint16_t buttons_ = 0;
  int hot_x_ = 0, hot_y_ = 0;
  std::array<std::uint16_t, 32> shape_{};
  std::array<Counted, 3> presses_{}, releases_{};
  // Motion in driver units since the program last read its counters, and mickeys per 8 of them
  // (the speed a program sets changes the counters, not the host's absolute position).
  int moved_x_ = 0, moved_y_ = 0;
  int mickeys_x_ = 8, mickeys_y_ = 16;
  std::array<std::uint16_t, 3> sensitivity_{};
  std::array<std::uint16_t, 3> text_cursor_{};  // the kind (0 software), screen and cursor masks
  PollPacer pacer_{2};  // a driver call costs a real machine far more than a port read
};

}  // namespace pc
