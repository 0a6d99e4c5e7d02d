#include "scaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

bool holds(const ColourSet &set, std::uint8_t c) {
  return set[c >> 6] >> (c & 63) & 1;
}

void count_colours(const std::uint8_t *src, int n, std::uint16_t *counts) {
  std::fill_n(counts, 256, 0);
  for (int i = 0; i < n; ++i) ++counts[src[i]];
}

// Each of n pixels R times over: whole vectors of four pixels in, R vectors out.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// Four indices in one load and four colours in one store: a quarter of the memory operations.
void look_up(const std::uint8_t *src, int n, const std::uint32_t *lut, std::uint32_t *out) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint32_t k;
    std::memcpy(&k, src + i, sizeof k);
    const Pixels4 v{lut[k & 0xFF], lut[k >> 8 & 0xFF], lut[k >> 16 & 0xFF], lut[k >> 24]};
    std::memcpy(out + i, &v, sizeof v);
  }
  for (; i < n; ++i) out[i] = lut[src[i]];
}

// The window's rows go to the display server, not back to this thread: a whole picture of them,
// where aligned, is written past the cache, which saves reading each line in to overwrite it.
template <bool kStream>
void put4(std::uint32_t *out, Pixels4 v) {
#ifdef __SSE2__
  if constexpr (kStream) {
    __m128i m;
    std::memcpy(&m, &v, sizeof m);
    return _mm_stream_si128(reinterpret_cast<__m128i *>(out), m);
  }
#endif
  std::memcpy(out, &v, sizeof v);
}

template <int R, bool kStream>
void repeat(const std::uint32_t *in, int n, std::uint32_t *out) {
  int i = 0;
  for (; i + 4 <= n; i += 4, out += 4 * R) {
    Pixels4 v;
    std::memcpy(&v, in + i, sizeof v);
    auto put = [out](int k, Pixels4 o) { put4<kStream>(out + 4 * k, o); };
    if constexpr (R == 1) {
      put(0, v);
    } else if constexpr (R == 2) {
      put(0, __builtin_shufflevector(v, v, 0, 0, 1, 1));
      put(1, __builtin_shufflevector(v, v, 2, 2, 3, 3));
    } else if constexpr (R == 3) {
      put(0, __builtin_shufflevector(v, v, 0, 0, 0, 1));
      put(1, __builtin_shufflevector(v, v, 1, 1, 2, 2));
      put(2, __builtin_shufflevector(v, v, 2, 3, 3, 3));
    } else {
      static_assert(R == 4);
      put(0, __builtin_shufflevector(v, v, 0, 0, 0, 0));
      put(1, __builtin_shufflevector(v, v, 1, 1, 1, 1));
      put(2, __builtin_shufflevector(v, v, 2, 2, 2, 2));
      put(3, __builtin_shufflevector(v, v, 3, 3, 3, 3));
    }
  }
  for (; i < n; ++i)
    for (int k = 0; k < R; ++k) *out++ = in[i];
}

template <int R>
void repeat(const std::uint32_t *in, int n, std::uint32_t *out, bool stream) {
  if (stream && reinterpret_cast<std::uintptr_t>(out) % 16 == 0)
    repeat<R, true>(in, n, out);
  else
    repeat<R, false>(in, n, out);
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
  if (repeat_by_ > 4) repeat_by_ = 0;
  for (int d = 0; repeat_by_ && d < where.w; ++d)
    if (columns_[d].weight != 0 || columns_[d].a != d / repeat_by_) repeat_by_ = 0;
  first_use_.assign(src_h_, where.h);
  last_use_.assign(src_h_, -1);
  for (int r = 0; r < where.h; ++r)
    for (int s : {rows_[r].a, rows_[r].weight ? rows_[r].a + 1 : rows_[r].a}) {
      first_use_[s] = std::min(first_use_[s], r);
      last_use_[s] = std::max(last_use_[s], r);
    }
  const int n = std::max(where.w, src_w_);
  a_.resize(n);
  b_.resize(n);
  mixed_.resize(n);
  for (auto &kept : kept_rows_) kept.resize(src_w_);
  laid_out_ = true;
}

std::uint32_t *Scaler::row(const Canvas &c, int r) const {
  return c.pixels + static_cast<std::size_t>(where_.y + r) * c.pitch + where_.x;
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

const std::uint32_t *Scaler::screen_row(const IndexedPicture &p, int s, int keep) {
  for (int k = 0; k < 2; ++k)
    if (kept_[k] == s) return kept_rows_[k].data();
  // Rows come in order: the lower one goes, unless it is the one still needed.
  int k = kept_[0] < kept_[1] ? 0 : 1;
  if (kept_[k] == keep) k = 1 - k;
  look_up(&p.pixels[static_cast<std::size_t>(s) * p.width], src_w_, p.colours.data(),
          kept_rows_[k].data());
  kept_[k] = s;
  return kept_rows_[k].data();
}

void Scaler::columns(const IndexedPicture &p, int s, std::uint32_t *out) {
  const std::uint8_t *src = &p.pixels[static_cast<std::size_t>(s) * p.width];
  const std::uint32_t *lut = p.colours.data();
  for (int d = 0; d < where_.w; ++d) {
    const Tap t = columns_[d];
    const std::uint32_t v = lut[src[t.a]];
    out[d] = t.weight ? blend(v, lut[src[t.a + 1]], t.weight) : v;
  }
}

void Scaler::draw_row(const IndexedPicture &p, int r, std::uint32_t *out, const ColourSet *only) {
  const Tap t = rows_[r];
  const std::uint8_t *a = &p.pixels[static_cast<std::size_t>(t.a) * p.width];
  const std::uint8_t *b = t.weight ? a + p.width : a;
  const std::uint32_t *lut = p.colours.data();
  if (only && repeat_by_) {
    // Few pixels show the colours that changed: those alone, each as the full path makes it
    // (one that both rows have is drawn twice, the same).
    for (int s : {t.a, t.weight ? t.a + 1 : t.a})
      for (std::uint16_t i : hits_[s]) {
        const std::uint32_t v = t.weight ? blend(lut[a[i]], lut[b[i]], t.weight) : lut[a[i]];
        std::fill_n(out + i * repeat_by_, repeat_by_, v);
      }
    return;
  }
  if (only) {
    for (int d = 0; d < where_.w; ++d) {
      const Tap c = repeat_by_ ? Tap{d / repeat_by_, 0} : columns_[d];
      const int e = c.weight ? c.a + 1 : c.a;
      if (!holds(*only, a[c.a]) && !holds(*only, a[e]) && !holds(*only, b[c.a]) &&
          !holds(*only, b[e]))
        continue;
      const std::uint32_t top = c.weight ? blend(lut[a[c.a]], lut[a[e]], c.weight) : lut[a[c.a]];
      if (!t.weight) {
        out[d] = top;
        continue;
      }
      const std::uint32_t bottom = c.weight ? blend(lut[b[c.a]], lut[b[e]], c.weight) : lut[b[c.a]];
      out[d] = blend(top, bottom, t.weight);
    }
    return;
  }
  if (!repeat_by_) {
    if (!t.weight) return columns(p, t.a, out);
    columns(p, t.a, a_.data());
    columns(p, t.a + 1, b_.data());
    return blend_row(a_.data(), b_.data(), t.weight, where_.w, out);
  }
  // Whole copies of columns: the row at the screen's width first, then widened.
  const std::uint32_t *mixed = screen_row(p, t.a, -1);
  if (t.weight) {
    blend_row(mixed, screen_row(p, t.a + 1, t.a), t.weight, src_w_, mixed_.data());
    mixed = mixed_.data();
  }
  switch (repeat_by_) {
    case 1:
      return repeat<1>(mixed, src_w_, out, stream_);
    case 2:
      return repeat<2>(mixed, src_w_, out, stream_);
    case 3:
      return repeat<3>(mixed, src_w_, out, stream_);
    default:
      return repeat<4>(mixed, src_w_, out, stream_);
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
  // The bars only when the whole canvas is new.
  const bool bars = all;
  if (bars) fill_bars(c, where);
  all = all || p.colour_count != last_.colour_count || last_.pixels.size() != p.pixels.size();
  ColourSet changed{};
  changed_.clear();
  if (!all) {
    for (int i = 0; i < 256; ++i)
      if (p.colours[i] != last_.colours[i]) {
        changed[i >> 6] |= std::uint64_t{1} << (i & 63);
        changed_.push_back(static_cast<std::uint8_t>(i));
      }
  }
  if (all) {
    last_.width = p.width;
    last_.height = p.height;
    last_.pixels.resize(p.pixels.size());
    counts_.assign(static_cast<std::size_t>(src_h_) * 256, 0);
    counted_.assign(src_h_, false);
    hits_.resize(src_h_);
  }
  last_.colours = p.colours;
  last_.colour_count = p.colour_count;
  // Each screen row: 2 when all of it is redrawn (its pixels changed, or new colours show in a
  // good part of it), 1 when only the pixels of the new colours are, 0 when nothing of it is.
  row_changed_.assign(src_h_, 0);
  for (int s = 0; s < src_h_; ++s) {
    const std::size_t at = static_cast<std::size_t>(s) * p.width;
    std::uint16_t *counts = &counts_[static_cast<std::size_t>(s) * 256];
    if (all || std::memcmp(&p.pixels[at], &last_.pixels[at], p.width) != 0) {
      std::memcpy(&last_.pixels[at], &p.pixels[at], p.width);
      counted_[s] = false;
      row_changed_[s] = 2;
      continue;
    }
    if (changed_.empty()) continue;
    // Counted only when colours change over pixels that stay: never while a program redraws.
    if (!counted_[s]) count_colours(&p.pixels[at], p.width, counts), counted_[s] = true;
    int shown = 0;
    for (std::uint8_t c : changed_) shown += counts[c];
    if (!shown) continue;
    row_changed_[s] = shown * 4 >= p.width ? 2 : 1;
    hits_[s].clear();
    if (row_changed_[s] == 1)
      for (int i = 0; i < p.width; ++i)
        if (holds(changed, p.pixels[at + i])) hits_[s].push_back(static_cast<std::uint16_t>(i));
  }
  kept_ = {-1, -1};
  // Past the cache only when most of the picture is redrawn: a few rows stay in it cheaper.
  int rows = 0, from = where.h, to = -1;
  for (int s = 0; s < src_h_; ++s)
    if (row_changed_[s]) {
      ++rows;
      from = std::min(from, first_use_[s]);
      to = std::max(to, last_use_[s]);
    }
  stream_ = rows * 2 >= src_h_;
  // Streamed stores wait for each page's translation in turn, which a window thread woken once
  // a frame finds gone: asked for all at once first, they are looked up side by side.
  if (stream_)
    for (int r = from; r <= to; ++r)
      for (int x = 0; x < where.w; x += 1024) __builtin_prefetch(row(c, r) + x, 1, 0);
  for (int r = from; r <= to; ++r) {
    const Tap t = rows_[r];
    const int redo = std::max<int>(row_changed_[t.a], t.weight ? row_changed_[t.a + 1] : 0);
    if (!redo) continue;
    draw_row(last_, r, row(c, r), redo == 2 ? nullptr : &changed);
    if (!spans_.empty() && spans_.back().second == where.y + r)
      ++spans_.back().second;
    else
      spans_.emplace_back(where.y + r, where.y + r + 1);
  }
#ifdef __SSE2__
  _mm_sfence();  // the streamed rows complete before they are sent
#endif
  if (bars) spans_.assign(1, {0, c.height});
  return spans_;
}

}  // namespace host
