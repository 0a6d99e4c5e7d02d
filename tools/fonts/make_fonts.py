#!/usr/bin/env python3
"""Write pc/font8x16.cpp and pc/font8x8.cpp: CP437 glyphs for the console.

The glyphs come from PSF console fonts (PSF1 or PSF2, optionally gzipped).
Fonts with a Unicode table are searched by the Unicode character of each
CP437 code; fonts without one are taken to be in CP437 order.  Several fonts
may be given per size: for each code the first font that has a glyph of its
own for that character wins.  See README.md beside this script for the
provenance of the default fonts.

    tools/fonts/make_fonts.py [--font16 PSF]... [--font8 PSF]...
                              [--derive8 RANGES] [--keep-8x8-box]
                              [--out-dir DIR]
"""

import argparse
import gzip
import os
import struct
import sys
import unicodedata

FONT_DIR = "/usr/share/consolefonts"
# console-setup-linux splits the VGA face into charset-sized files; together
# these cover CP437.  FullGreek has the PC symbols (0x01-0x1F, 0x7F) and the
# double box lines that Uni2 folds into single ones; Goha has real ► and ◄.
DEFAULT_FONT16 = ["Uni2-VGA16.psf.gz", "FullGreek-VGA16.psf.gz",
                  "Ethiopian-Goha16.psf.gz"]
DEFAULT_FONT8 = ["Uni2-VGA8.psf.gz", "FullGreek-VGA8.psf.gz"]
# The VGA8 files label most glyphs of 0xE0-0xEF with the wrong code point
# (α shows ß, π shows ≡, δ shows Σ, ...) and draw ⌠ ⌡ √ ⁿ with one-pixel
# strokes, so those are scaled down from the 8x16 font instead.
DEFAULT_DERIVE8 = "E0-EF,F4,F5,FB,FC"

# What CP437 shows for 0x01-0x1F and 0x7F; Python's codec gives controls.
_LOW_GRAPHICS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_char(code):
    if code == 0:
        return None  # blank by definition
    if code < 0x20:
        return _LOW_GRAPHICS[code - 1]
    if code == 0x7F:
        return "⌂"
    return bytes([code]).decode("cp437")


# Characters fonts commonly carry instead of the CP437 one.
ALTERNATES = {
    "\u00a0": " ",
    "►": "▶▸", "◄": "◀◂",
    "∙": "·", "ε": "∈", "ß": "β", "µ": "\u03bc", "Ω": "\u2126",
}

# Blanks legitimately share a glyph, so they never count as a mix-up.
_BLANKS = {" ", "\u00a0"}
_CP437 = {cp437_char(c) for c in range(1, 256)} - _BLANKS

# The VGA8 files draw the box pieces that mix single and double lines with
# thinner verticals than │ and ║, so they would not join; they are redrawn
# from the font's own │ ║ ─ ═ strokes.  Each maps to its (up, down, left,
# right) arms: 0 none, 1 single, 2 double.
MIXED_BOX = {
    "╒": (0, 1, 0, 2), "╓": (0, 2, 0, 1), "╕": (0, 1, 2, 0),
    "╖": (0, 2, 1, 0), "╘": (1, 0, 0, 2), "╙": (2, 0, 0, 1),
    "╛": (1, 0, 2, 0), "╜": (2, 0, 1, 0), "╞": (1, 1, 0, 2),
    "╟": (2, 2, 0, 1), "╡": (1, 1, 2, 0), "╢": (2, 2, 1, 0),
    "╤": (0, 1, 2, 2), "╥": (0, 2, 1, 1), "╧": (1, 0, 2, 2),
    "╨": (2, 0, 1, 1), "╪": (1, 1, 2, 2), "╫": (2, 2, 1, 1),
}


class PsfFont:
    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] == b"\x1f\x8b":
            data = gzip.decompress(data)
        if data[:2] == b"\x36\x04":
            self._load_psf1(data)
        elif data[:4] == b"\x72\xb5\x4a\x86":
            self._load_psf2(data)
        else:
            raise SystemExit(f"{path}: not a PSF1 or PSF2 font")
        if self.width != 8:
            raise SystemExit(f"{path}: glyphs are {self.width} wide, need 8")
        self.glyph_of = {}   # character -> glyph index
        self.chars_of = {}   # glyph index -> set of characters
        if self.table is None:
            for i in range(min(256, len(self.glyphs))):
                self._map(cp437_char(i) or "\0", i)
        else:
            for i, chars in enumerate(self.table):
                for ch in chars:
                    self._map(ch, i)

    def _map(self, ch, index):
        self.glyph_of.setdefault(ch, index)
        self.chars_of.setdefault(index, set()).add(ch)

    def _load_psf1(self, data):
        mode, size = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        self.width, self.height = 8, size
        self.glyphs = [data[4 + i * size:4 + (i + 1) * size]
                       for i in range(count)]
        self.table = None
        if mode & 0x06:
            self.table = []
            pos, chars, in_seq = 4 + count * size, set(), False
            while pos + 2 <= len(data) and len(self.table) < count:
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    self.table.append(chars)
                    chars, in_seq = set(), False
                elif u == 0xFFFE:
                    in_seq = True  # combining sequences cannot be a CP437 code
                elif not in_seq:
                    chars.add(chr(u))

    def _load_psf2(self, data):
        (_, _, header, flags, count, size, height,
         width) = struct.unpack_from("<8I", data, 0)
        self.width, self.height = width, height
        self.glyphs = [data[header + i * size:header + (i + 1) * size]
                       for i in range(count)]
        self.table = None
        if flags & 0x01:
            raw = data[header + count * size:]
            entries = raw.split(b"\xff")[:count]
            self.table = [set(e.split(b"\xfe")[0].decode("utf-8"))
                          for e in entries]

    def lookup(self, ch):
        """Returns (glyph, chars sharing it) or None."""
        index = self.glyph_of.get(ch)
        if index is None:
            return None
        return bytes(self.glyphs[index]), self.chars_of[index] - {ch}


def parse_ranges(text):
    codes = set()
    for part in filter(None, text.replace(" ", "").split(",")):
        lo, _, hi = part.partition("-")
        codes.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return codes


def scale_16_to_8(glyph):
    """Fits a VGA 8x16 glyph into an 8x8 cell.

    Rows 2-11 (cap height to baseline) become rows 0-6 and rows 12-13
    (descenders) row 7, so scaled glyphs sit on the 8x8 font's baseline.
    Body rows are OR-ed together pairwise where that loses least: two blank
    rows, a blank row, then rows that differ least; ties go to the outermost
    pair so the gaps inside a glyph survive.
    """
    body = list(glyph[2:12])

    def cost(i):
        a, b = body[i], body[i + 1]
        lost = 0 if a == 0 or b == 0 else bin(a ^ b).count("1")
        return lost, a | b != 0, -abs(i + 0.5 - (len(body) - 1) / 2)

    while len(body) > 7:
        i = min(range(len(body) - 1), key=cost)
        body[i:i + 2] = [body[i] | body[i + 1]]
    return bytes(body + [glyph[12] | glyph[13]])


def redraw_mixed_box(glyphs, height):
    """Rebuilds MIXED_BOX glyphs from │ ║ (columns) and ─ ═ (rows).

    Each line runs from its cell edge to the far side of the lines it meets.
    """
    code = {cp437_char(c): c for c in range(1, 256)}

    def columns(ch):
        middle = glyphs[code[ch]][height // 2]
        return [x for x in range(8) if middle & 0x80 >> x]

    def rows(ch):
        return [y for y in range(height) if glyphs[code[ch]][y] & 0x80]

    vertical = {1: columns("│"), 2: columns("║")}
    horizontal = {1: rows("─"), 2: rows("═")}
    for ch, (up, down, left, right) in MIXED_BOX.items():
        h_rows = horizontal[max(left, right)]
        v_cols = vertical[max(up, down)]
        out = [0] * height
        for arm, ys in ((up, range(0, max(h_rows) + 1)),
                        (down, range(min(h_rows), height))):
            for y in ys:
                for x in vertical.get(arm, ()):
                    out[y] |= 0x80 >> x
        for arm, xs in ((left, range(0, max(v_cols) + 1)),
                        (right, range(min(v_cols), 8))):
            for y in horizontal.get(arm, ()):
                for x in xs:
                    out[y] |= 0x80 >> x
        glyphs[code[ch]] = bytes(out)


def pick(fonts, ch, clean):
    """First glyph for ch (or an alternate) in font order.

    clean=True skips glyphs a font also uses for another CP437 character:
    those are stand-ins (e.g. ═ drawn as ─), not the real glyph.
    """
    for cand in ch + ALTERNATES.get(ch, ""):
        for font in fonts:
            found = font.lookup(cand)
            if found is None:
                continue
            glyph, shared = found
            mixed = (shared & _CP437) - {ch}
            if clean and mixed:
                continue
            note = font.name
            if cand != ch:
                note += f" as U+{ord(cand):04X}"
            if mixed:
                note += " shared with " + "".join(sorted(mixed))
            return glyph, note
    return None


def build(fonts, height, primary, derived_from=None, derive=()):
    """Returns 256 glyphs and, per code, a note when not from `primary`."""
    glyphs, notes, problems = [], [], []
    for code in range(256):
        ch = cp437_char(code)
        if ch is None:
            glyphs.append(bytes(height))
            notes.append("")
            continue
        found = None
        if derived_from is not None and code in derive:
            found = scale_16_to_8(derived_from[code]), "scaled from 8x16"
        if found is None:
            found = pick(fonts, ch, clean=True)
        if found is None and derived_from is not None:
            found = scale_16_to_8(derived_from[code]), "scaled from 8x16"
        if found is None:
            found = pick(fonts, ch, clean=False)
        if found is None:
            question = pick(fonts, "?", clean=False)
            found = (question[0] if question else bytes(height)), "MISSING"
        glyph, note = found
        if len(glyph) != height:
            raise SystemExit(f"glyph for 0x{code:02X} is {len(glyph)} rows, "
                             f"need {height}")
        glyphs.append(glyph)
        notes.append("" if note == primary else note)
        if note == "MISSING" or " shared with " in note:
            problems.append(code)
    return glyphs, notes, problems


def describe(code):
    ch = cp437_char(code)
    if ch is None:
        return "0x00 blank"
    return f"0x{code:02X} U+{ord(ch):04X} {unicodedata.name(ch, '?')}"


def write_cpp(path, array, height, glyphs, notes, sources, extra=""):
    names = ", ".join(font.name for font in sources) + extra
    lines = [f"// Generated by tools/fonts/make_fonts.py from {names}; "
             "see tools/fonts/README.md.",
             '#include "font.h"',
             "",
             "namespace pc {",
             "",
             f"const std::uint8_t {array}[256][{height}] = {{"]
    for code, (glyph, note) in enumerate(zip(glyphs, notes)):
        comment = describe(code) + (f" ({note})" if note else "")
        lines.append(f"  // {comment}")
        lines.append("  {" + ", ".join(f"0x{b:02X}" for b in glyph) + "},")
    lines += ["};", "", "}  // namespace pc", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def report(label, notes, problems, glyphs):
    print(f"{label}:", file=sys.stderr)
    by_note = {}
    for code, note in enumerate(notes):
        if note:
            by_note.setdefault(note, []).append(code)
    for note, codes in by_note.items():
        print(f"  {note}: " + " ".join(f"{c:02X}" for c in codes),
              file=sys.stderr)
    seen = {}
    for code, glyph in enumerate(glyphs):
        if cp437_char(code) not in _BLANKS | {None}:
            seen.setdefault(glyph, []).append(code)
    for codes in seen.values():
        if len(codes) > 1:
            print("  warning: same glyph for "
                  + ", ".join(f"0x{c:02X}" for c in codes), file=sys.stderr)
    for code in problems:
        print(f"  warning: no proper glyph for {describe(code)}",
              file=sys.stderr)
    if not problems:
        print("  every code has a glyph of its own", file=sys.stderr)


def resolve(paths):
    return [p if os.path.sep in p else os.path.join(FONT_DIR, p)
            for p in paths]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--font16", action="append", metavar="PSF",
                        help="8x16 source, in priority order (repeatable; "
                        f"default: {' '.join(DEFAULT_FONT16)} in {FONT_DIR})")
    parser.add_argument("--font8", action="append", metavar="PSF",
                        help="8x8 source, in priority order (repeatable; "
                        f"default: {' '.join(DEFAULT_FONT8)})")
    parser.add_argument("--derive8", default=DEFAULT_DERIVE8,
                        metavar="RANGES",
                        help="hex codes to scale down from the 8x16 glyphs "
                        "rather than take from the 8x8 sources, e.g. E0-EF,F4 "
                        f"(default {DEFAULT_DERIVE8}; '' for none)")
    parser.add_argument("--keep-8x8-box", action="store_true",
                        help="take the mixed single/double box pieces from "
                        "the 8x8 sources instead of redrawing them")
    parser.add_argument("--out-dir", default=os.path.join(root, "pc"),
                        help="where font8x16.cpp and font8x8.cpp go "
                        "(default: %(default)s)")
    args = parser.parse_args()

    paths16 = resolve(args.font16 or DEFAULT_FONT16)
    paths8 = resolve(args.font8 or DEFAULT_FONT8)
    for path in paths16 + paths8:
        if not os.path.exists(path):
            raise SystemExit(f"{path} not found (the defaults come with "
                             "Debian's console-setup-linux)")
    fonts16 = [PsfFont(p) for p in paths16]
    fonts8 = [PsfFont(p) for p in paths8]
    for font, height in [(f, 16) for f in fonts16] + [(f, 8) for f in fonts8]:
        if font.height != height:
            raise SystemExit(f"{font.path}: {font.height} rows, need {height}")

    glyphs16, notes16, problems16 = build(fonts16, 16, fonts16[0].name)
    glyphs8, notes8, problems8 = build(fonts8, 8, fonts8[0].name,
                                       derived_from=glyphs16,
                                       derive=parse_ranges(args.derive8))
    if not args.keep_8x8_box:
        redraw_mixed_box(glyphs8, 8)
        for code in range(256):
            if cp437_char(code) in MIXED_BOX:
                notes8[code] = "redrawn from │ ║ ─ ═"
    report("8x16", notes16, problems16, glyphs16)
    report("8x8", notes8, problems8, glyphs8)

    os.makedirs(args.out_dir, exist_ok=True)
    write_cpp(os.path.join(args.out_dir, "font8x16.cpp"), "kFont8x16", 16,
              glyphs16, notes16, fonts16)
    write_cpp(os.path.join(args.out_dir, "font8x8.cpp"), "kFont8x8", 8,
              glyphs8, notes8, fonts8, " and the 8x16 glyphs")


if __name__ == "__main__":
    main()
