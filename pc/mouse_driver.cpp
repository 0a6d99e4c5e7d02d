#include "mouse_driver.h"

#include <algorithm>
#include <cstring>

#include "cpu.h"
#include "machine.h"

namespace pc {
namespace {

// The driver's own pointer until a program defines one: an arrow with its tip at the hot spot.
constexpr std::array<std::uint16_t, 32> kArrow = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,  // screen mask
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F,  //
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,  // pointer mask
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,  //
};

std::int16_t as_signed(std::uint16_t v) {
  return static_cast<std::int16_t>(v);
}

void mouse_isr() {
  cpu::Guard guard;
  Machine &m = Machine::get();
  m.mouse.service(*pc_isr_regs(), m);
}

}  // namespace

void MouseDriver::install(Machine &m) {
  {
    std::lock_guard lock(mutex_);
    present_ = false;
    buttons_ = 0;
    reset_driver();
  }
  m.vectors[0x33] = mouse_isr;
}

// Service 0: hidden, centred, the whole space, the default shape.
void MouseDriver::reset_driver() {
  hidden_ = 1;
  x_min_ = 0, x_max_ = kWidth - 1, y_min_ = 0, y_max_ = kHeight - 1;
  x_ = kWidth / 2, y_ = kHeight / 2;
  hot_x_ = hot_y_ = 0;
  shape_ = kArrow;
  presses_ = releases_ = {};
  moved_x_ = moved_y_ = 0;
  mickeys_x_ = 8, mickeys_y_ = 16;
  sensitivity_ = {50, 50, 50};
  text_cursor_ = {0, 0x77FF, 0x7700};  // the colours inverted
  pacer_.reset();
}

// Services 5 and 6: AX the buttons now, BX the count for button BX (reset), CX and DX where
// the last one was.
void MouseDriver::button_info(pc_regs &r, std::array<Counted, 3> &counted) {
  const std::uint16_t button = r.x.bx;
  r.x.ax = buttons_;
  if (button > 2) return;
  r.x.bx = counted[button].count;
  r.x.cx = counted[button].x;
  r.x.dx = counted[button].y;
  counted[button].count = 0;
}

// Service 0Bh: CX and DX the mickeys moved since the last call.
void MouseDriver::motion(pc_regs &r) {
  r.x.cx = static_cast<std::uint16_t>(moved_x_ * mickeys_x_ / 8);
  r.x.dx = static_cast<std::uint16_t>(moved_y_ * mickeys_y_ / 8);
  moved_x_ = moved_y_ = 0;
}

void MouseDriver::place(int x, int y) {
  x_ = std::clamp(x, x_min_, x_max_);
  y_ = std::clamp(y, y_min_, y_max_);
}

void MouseDriver::service(pc_regs &r, Machine &m) {
  if (r.x.ax == 3) return read(r, m);
  std::lock_guard lock(mutex_);
  if (!present_) return;  // no driver: AX = 0 stays, which says "not installed"
  switch (r.x.ax) {
    case 0:
    case 0x21:  // the software reset: the same, as there is no hardware to reset
      reset_driver();
      r.x.ax = 0xFFFF;
      r.x.bx = 3;
      break;
    case 5:
      button_info(r, presses_);
      break;
    case 6:
      button_info(r, releases_);
      break;
    case 0x0A:  // the text pointer: BX 0 software with its masks, 1 the hardware cursor
      text_cursor_[0] = r.x.bx;
      text_cursor_[1] = r.x.cx;
      text_cursor_[2] = r.x.dx;
      break;
    case 0x0B:
      motion(r);
      break;
    case 0x0F:  // mickeys per 8 units, across and down
      if (r.x.cx) mickeys_x_ = r.x.cx;
      if (r.x.dx) mickeys_y_ = r.x.dx;
      break;
    case 0x1A:  // the sensitivity: kept for service 1Bh's sake, the host's pointer moves as it does
      sensitivity_[0] = r.x.bx;
      sensitivity_[1] = r.x.cx;
      sensitivity_[2] = r.x.dx;
      break;
    case 0x1B:
      r.x.bx = sensitivity_[0];
      r.x.cx = sensitivity_[1];
      r.x.dx = sensitivity_[2];
      break;
    case 0x24:  // version 8.20 (BCD), a PS/2 mouse
      r.x.bx = 0x0820;
      r.x.cx = 0x0400;
      break;
    case 1:
      if (hidden_ > 0) --hidden_;
      break;
    case 2:
      ++hidden_;
      break;
    case 4:
      place(as_signed(r.x.cx), as_signed(r.x.dx));
      break;
    case 7:
    case 8: {
      const int a = as_signed(r.x.cx), b = as_signed(r.x.dx);
      const int lo = std::min(a, b), hi = std::max(a, b);
      if (r.x.ax == 7)
        x_min_ = lo, x_max_ = hi;
      else
        y_min_ = lo, y_max_ = hi;
      place(x_, y_);
      break;
    }
    case 9:
      hot_x_ = as_signed(r.x.bx);
      hot_y_ = as_signed(r.x.cx);
      std::memcpy(shape_.data(), r.ptr.data, sizeof shape_);
      break;
    default:
      break;
  }
}

// Service 3. A caller that spins on it, repeating the same answer with no work of its own in
// between, waits for the next frame or for new input: it stays light.
void MouseDriver::read(pc_regs &r, Machine &m) {
  const Nanos own = m.poll_begin();  // may deliver the host's input: before the lock
  std::unique_lock lock(mutex_);
  if (!present_) return m.poll_end();
  Answer a = answer();
  const std::int64_t key = std::int64_t{a.buttons} << 32 | std::int64_t{a.x} << 16 | a.y;
  if (pacer_.spinning(key, own)) {
    lock.unlock();
    m.wait((frame_of(m.host().now()) + 1) * kFrameNs, true, false, true);
    lock.lock();
    a = answer();
    pacer_.changed(std::int64_t{a.buttons} << 32 | std::int64_t{a.x} << 16 | a.y);
  }
  m.poll_end();
  r.x.bx = a.buttons;
  r.x.cx = a.x;
  r.x.dx = a.y;
}

MouseDriver::Answer MouseDriver::answer() const {
  return {buttons_, static_cast<std::uint16_t>(x_), static_cast<std::uint16_t>(y_)};
}

void MouseDriver::connect(bool present) {
  std::lock_guard lock(mutex_);
  present_ = present;
}

void MouseDriver::host_move(int x, int y) {
  std::lock_guard lock(mutex_);
  const int old_x = x_, old_y = y_;
  place(x, y);
  moved_x_ += x_ - old_x;
  moved_y_ += y_ - old_y;
}

void MouseDriver::host_buttons(std::uint16_t buttons) {
  std::lock_guard lock(mutex_);
  buttons &= 0x07;
  for (int b = 0; b < 3; ++b) {
    const bool was = buttons_ >> b & 1, now = buttons >> b & 1;
    if (was == now) continue;
    Counted &c = now ? presses_[b] : releases_[b];
    ++c.count;
    c.x = static_cast<std::uint16_t>(x_);
    c.y = static_cast<std::uint16_t>(y_);
  }
  buttons_ = buttons;
}

PointerState MouseDriver::pointer() const {
  std::lock_guard lock(mutex_);
  PointerState p;
  p.shown = present_ && hidden_ == 0;
  p.x = x_ >> 1;
  p.y = y_;
  p.hot_x = hot_x_;
  p.hot_y = hot_y_;
  p.shape = shape_;
  return p;
}

void MouseDriver::draw_text_pointer(std::uint16_t *cells, int columns, int rows) const {
  std::lock_guard lock(mutex_);
  if (!present_ || hidden_ != 0 || text_cursor_[0] != 0) return;
  std::uint16_t &cell = cells[std::min(y_ / 8, rows - 1) * columns + std::min(x_ / 8, columns - 1)];
  cell = static_cast<std::uint16_t>((cell & text_cursor_[1]) ^ text_cursor_[2]);
}

}  // namespace pc
