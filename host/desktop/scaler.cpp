#include "scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, int w) {
  const std::uint32_t wa = static_cast<std::uint32_t>(256 - w), wb = static_cast<std::uint32_t>(w);
  const std::uint32_t rb = ((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb) >> 8 & 0xFF00FFu;
  const std::uint32_t g = ((a & 0xFF00u) * wa + (b & 0xFF00u) * wb) >> 8 & 0xFF00u;
  return 0xFF000000u | rb | g;
}

// A row blended byte by byte in 16-bit lanes, which the compiler vectorises; the alpha bytes,
// FFh in both, stay FFh.
void blend_row(const std::uint32_t *a, const std::uint32_t *b, int w, int n, std::uint32_t *out) {
  const auto *pa = reinterpret_cast<const std::uint8_t *>(a);
  const auto *pb = reinterpret_cast<const std::uint8_t *>(b);
  auto *po = reinterpret_cast<std::uint8_t *>(out);
  const auto wa = static_cast<std::uint16_t>(256 - w), wb = static_cast<std::uint16_t>(w);
  for (int i = 0; i < n * 4; ++i)
    po[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(pa[i] * wa) +
                                   static_cast<std::uint16_t>(pb[i] * wb)) >>
        8);
}

template <int R>
void repeat_columns(const std::uint8_t *src, int n, const std::uint32_t *lut, std::uint32_t *out) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t v = lut[src[i]];
    for (int k = 0; k < R; ++k) out[i * R + k] = v;
  }
}

}  // namespace

std::vector<Tap> axis_map(int src, int n, Look look) {
  std::vector<Tap> map(static_cast<std::size_t>(std::max(n, 0)));
  const int k = prescale_factor(src, n), big = src * k;
  for (int d = 0; d < n; ++d) {
    Tap &t = map[d];
    if (look == Look::kSquare) {
      t.a = std::min(src - 1, static_cast<int>((2LL * d + 1) * src / (2LL * n)));
      continue;
    }
    // The sample point of output pixel d in the enlarged picture, between pixels i0 and i0 + 1.
    const double pos = std::max(0.0, (d + 0.5) * big / n - 0.5);
    const int i0 = static_cast<int>(pos), i1 = std::min(i0 + 1, big - 1);
    const int w = static_cast<int>(std::lround((pos - i0) * 256));
    t.a = i0 / k;
    if (i1 / k != t.a && w > 0) {
      if (w >= 256)
        t.a = i1 / k;
      else
        t.weight = w;
    }
  }
  return map;
}

void Scaler::layout(const IndexedPicture &p, const Rect &where, Look look) {
  where_ = where;
  look_ = look;
  src_w_ = p.width;
  src_h_ = p.height;
  columns_ = axis_map(src_w_, where.w, look);
  rows_ = axis_map(src_h_, where.h, look);
  repeat_by_ = where.w % src_w_ == 0 ? where.w / src_w_ : 0;
  repeat_ = repeat_by_ > 0;
  for (int d = 0; repeat_ && d < where.w; ++d)
    repeat_ = columns_[d].weight == 0 && columns_[d].a == d / repeat_by_;
  first_use_.assign(src_h_, where.h);
  last_use_.assign(src_h_, -1);
  for (int r = 0; r < where.h; ++r) {
    const int a = rows_[r].a, b = rows_[r].weight ? a + 1 : a;
    for (int s : {a, b}) {
      first_use_[s] = std::min(first_use_[s], r);
      last_use_[s] = std::max(last_use_[s], r);
    }
  }
  copy_row_.assign(src_h_, -1);
  bool all_copied = true;
  for (int r = where.h - 1; r >= 0; --r)
    if (rows_[r].weight == 0) copy_row_[rows_[r].a] = r;
  for (int s = 0; s < src_h_; ++s) all_copied = all_copied && copy_row_[s] >= 0;
  lines_.assign(all_copied ? 0 : static_cast<std::size_t>(src_h_) * where.w, 0);
  laid_out_ = true;
}

std::uint32_t *Scaler::row(const Canvas &c, int r) const {
  return c.pixels + static_cast<std::size_t>(where_.y + r) * c.pitch + where_.x;
}

std::uint32_t *Scaler::line(const Canvas &c, int s) {
  const int r = copy_row_[s];
  return r >= 0 ? row(c, r) : &lines_[static_cast<std::size_t>(s) * where_.w];
}

void Scaler::fill_bars(const Canvas &c, const Rect &where) {
  for (int y = 0; y < c.height; ++y) {
    std::uint32_t *row = c.pixels + static_cast<std::size_t>(y) * c.pitch;
    if (y < where.y || y >= where.y + where.h) {
      std::fill_n(row, c.width, 0xFF000000u);
    } else {
      std::fill_n(row, where.x, 0xFF000000u);
      std::fill_n(row + where.x + where.w, c.width - where.x - where.w, 0xFF000000u);
    }
  }
}

void Scaler::expand(const IndexedPicture &p, int row, std::uint32_t *out) const {
  const std::uint8_t *src = &p.pixels[static_cast<std::size_t>(row) * p.width];
  const std::uint32_t *lut = p.colours.data();
  if (repeat_) {
    switch (repeat_by_) {
      case 1:
        return repeat_columns<1>(src, p.width, lut, out);
      case 2:
        return repeat_columns<2>(src, p.width, lut, out);
      case 3:
        return repeat_columns<3>(src, p.width, lut, out);
      case 4:
        return repeat_columns<4>(src, p.width, lut, out);
      default:
        break;
    }
  }
  for (int d = 0; d < where_.w; ++d) {
    const Tap t = columns_[d];
    const std::uint32_t v = lut[src[t.a]];
    out[d] = t.weight ? blend(v, lut[src[t.a + 1]], t.weight) : v;
  }
}

const std::vector<std::pair<int, int>> &Scaler::draw(const IndexedPicture &p, const Canvas &c,
                                                     const Rect &where, Look look, bool all) {
  spans_.clear();
  if (where.w <= 0 || where.h <= 0 || p.width <= 0) return spans_;
  if (!(where == where_) || look != look_ || p.width != src_w_ || p.height != src_h_ ||
      !laid_out_) {
    layout(p, where, look);
    all = true;
  }
  // The bars only when the whole canvas is new; new colours redraw the picture alone.
  const bool bars = all;
  if (bars) fill_bars(c, where);
  all = all || p.colours != last_.colours || p.colour_count != last_.colour_count;
  if (all) {
    last_.width = p.width;
    last_.height = p.height;
    last_.pixels.resize(p.pixels.size());
    last_.colours = p.colours;
    last_.colour_count = p.colour_count;
  }
  // Window rows to redraw: those that read a screen row that changed.
  int from = where.h, to = -1;
  std::vector<bool> &redo = redo_;
  redo.assign(where.h, false);
  for (int s = 0; s < src_h_; ++s) {
    const std::size_t at = static_cast<std::size_t>(s) * p.width;
    if (!all && std::memcmp(&p.pixels[at], &last_.pixels[at], p.width) == 0) continue;
    std::memcpy(&last_.pixels[at], &p.pixels[at], p.width);
    expand(p, s, line(c, s));
    for (int r = first_use_[s]; r <= last_use_[s]; ++r) redo[r] = true;
    from = std::min(from, first_use_[s]);
    to = std::max(to, last_use_[s]);
  }
  for (int r = from; r <= to; ++r) {
    if (!redo[r]) continue;
    const Tap t = rows_[r];
    std::uint32_t *dst = row(c, r);
    if (t.weight > 0)
      blend_row(line(c, t.a), line(c, t.a + 1), t.weight, where.w, dst);
    else if (copy_row_[t.a] != r)  // else expanded there already
      std::memcpy(dst, line(c, t.a), static_cast<std::size_t>(where.w) * 4);
    if (!spans_.empty() && spans_.back().second == where.y + r)
      ++spans_.back().second;
    else
      spans_.emplace_back(where.y + r, where.y + r + 1);
  }
  if (bars) spans_.assign(1, {0, c.height});
  return spans_;
}

}  // namespace host
