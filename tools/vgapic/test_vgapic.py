#!/usr/bin/python3
"""vgapic end to end: PNG -> PCX/CEL/PIC/sprite frames -> the toolkit's loaders -> PNG keeps
pixels and palette (6-bit components), Pillow reads the PCX it writes, and every failure gives
its message and status. Usage: test_vgapic.py VGAPIC. Exit 77 (skipped) without Pillow."""
import os
import random
import struct
import subprocess
import sys
import tempfile

try:
    from PIL import Image
except ImportError:
    print("SKIP: Pillow (python3-pil) is not installed for", sys.executable)
    sys.exit(77)

VGAPIC = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="vgapic-test.")
failed = 0


def check(what, ok, detail=""):
    global failed
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok or not detail else f" ({detail})"))
    failed += not ok


def path(name):
    return os.path.join(WORK, name)


def vgapic(*args):
    r = subprocess.run([VGAPIC, *args], capture_output=True, text=True, timeout=60)
    return r.returncode, r.stdout + r.stderr


def palette_png(name, w, h, seed):
    """A palette picture whose pixels have runs, lone bytes of C0h and above, and all 256 colours."""
    rnd = random.Random(seed)
    pixels = []
    while len(pixels) < w * h:
        c = rnd.randrange(256)
        pixels += [c] * rnd.choice([1, 1, 2, 5, 70])
    im = Image.new("P", (w, h))
    im.putdata(pixels[: w * h])
    pal = [rnd.randrange(256) for _ in range(768)]
    im.putpalette(pal)
    im.save(path(name))
    return list(im.getdata()), pal


def read_png(name):
    im = Image.open(path(name))
    return im.mode, im.size, list(im.getdata()), im.getpalette()


def six(pal):
    return [v >> 2 for v in pal]


def round_trip(w, h, ext, extra_in=(), extra_out=()):
    src, pal = palette_png(f"in{w}x{h}.png", w, h, w * 1000 + h)
    out = path(f"out{w}x{h}{ext}" if ext else "spr")
    status, text = vgapic(path(f"in{w}x{h}.png"), "-o", out, *extra_out)
    check(f"{w} x {h} PNG -> {ext or 'sprite frames'}", status == 0, text)
    back = f"back{w}x{h}{ext}.png"
    status, text = vgapic(*(extra_in or [out]), "-o", path(back))
    check(f"{ext or 'sprite frames'} -> the loaders -> PNG", status == 0, text)
    if status == 0:
        mode, size, pixels, pal_back = read_png(back)
        check(f"{w} x {h} {ext}: same size and pixels", mode == "P" and size == (w, h) and pixels == src)
        check(f"{w} x {h} {ext}: same palette in 6 bits", six(pal_back) == six(pal))
    return out, src, pal


# PCX, odd and even widths, and Pillow reading what vgapic wrote.
for w, h in [(37, 13), (38, 13), (1, 1), (320, 200), (319, 200)]:
    out, src, pal = round_trip(w, h, ".pcx")
    im = Image.open(out)
    check(f"Pillow reads the {w} x {h} PCX identically",
          im.size == (w, h) and list(im.getdata()) == src and im.getpalette()[:768] == pal)
    with open(out, "rb") as f:
        data = f.read()
    per_line = struct.unpack_from("<h", data, 66)[0]
    check(f"{w} x {h} PCX: lines of {per_line} bytes, 0Ch before the palette",
          per_line == w + (w & 1) and data[-769] == 0x0C)

round_trip(101, 51, ".cel")
round_trip(320, 200, ".pic")
round_trip(72, 20, "", [path("spr"), "--sprite", "3", "--pal", path("spr.pal")],
           ["--frames", "3"])
check("sprite frames written as spr1.spr to spr3.spr, 24 x 20 each",
      all(os.path.getsize(path(f"spr{i}.spr")) == 2 + 24 * 20 for i in (1, 2, 3)))

# A true-colour PNG: numbered from the top-left pixel; fully transparent pixels become 0.
im = Image.new("RGBA", (4, 1))
im.putdata([(10, 20, 30, 255), (0, 0, 0, 0), (200, 100, 0, 255), (10, 20, 30, 255)])
im.save(path("rgba.png"))
status, text = vgapic(path("rgba.png"), "-o", path("rgba.pcx"))
pcx = Image.open(path("rgba.pcx"))
check("RGBA PNG -> PCX", status == 0 and list(pcx.getdata()) == [1, 0, 2, 1]
      and pcx.getpalette()[3:9] == [10, 20, 30, 200, 100, 0], text)
im = Image.new("RGB", (300, 1))
im.putdata([(i, i // 2, 7) for i in range(256)] + [(0, 0, 255)] * 44)
im.save(path("many.png"))
status, text = vgapic(path("many.png"), "-o", path("many.pcx"))
check("a PNG of 257 colours is refused", status == 4 and "more than 256 colours" in text, text)
check("and nothing is written", not os.path.exists(path("many.pcx")))


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)
    return path(name)


good_pcx = open(path("out37x13.pcx"), "rb").read()
good_cel = open(path("out101x51.cel"), "rb").read()


def pcx_with(offset, fmt, value):
    b = bytearray(good_pcx)
    struct.pack_into(fmt, b, offset, value)
    return bytes(b)


cel_big = bytearray(good_cel)
struct.pack_into("<HH", cel_big, 2, 300, 300)
failures = [
    ("missing file", [path("none.pcx")], 3, "cannot open"),
    ("missing PNG", [path("none.png"), "-o", path("x.pcx")], 3, "cannot open"),
    ("PCX -1", [write("a.pcx", b"\x0b" + good_pcx[1:])], 4, "not a PCX picture"),
    ("PCX -2", [write("b.pcx", pcx_with(8, "<h", 320))], 4, "larger than 320 x 200"),
    ("PCX -4", [write("c.pcx", good_pcx[:300])], 4, "cut short"),
    ("PCX -5", [write("d.pcx", pcx_with(3, "<b", 4))], 4, "not a 256-colour PCX"),
    ("CEL -2", [write("a.cel", b"\x19\x92" + good_cel[2:])], 4, "not a CEL picture"),
    ("CEL -3", [write("b.cel", bytes(cel_big))], 4, "more than 65531 pixels"),
    ("CEL -4", [write("c.cel", good_cel[:-1])], 4, "cut short"),
    ("PIC -1", [write("a.pic", bytes(64769))], 4, "wrong length"),
    ("raw -1", [write("a.raw", bytes(64001))], 4, "wrong length"),
    ("palette -1", [write("b.raw", bytes(64000)), "--pal", write("a.pal", bytes(767))], 4,
     "wrong length"),
    ("sprite -2", [path("cut"), "--sprite", "1", "-o", path("x.png")], 4, "cut short"),
    ("sprite -3 (0 frames)", [path("spr"), "--sprite", "0"], 4, "1 to 15 frames"),
    ("sprite -3 (16 frames)", [path("spr"), "--sprite", "16"], 4, "1 to 15 frames"),
    ("missing sprite frame", [path("spr"), "--sprite", "4", "-o", path("x.png")], 3,
     "cannot open"),
    ("empty PNG", [write("big.png", b""), "-o", path("big.pcx")], 4, "not a PNG"),
    ("no input", [], 2, "no input"),
    ("unknown option", ["--bogus"], 2, "unknown option"),
    ("unknown extension", [path("x.gif")], 2, "--kind"),
]
write("cut1.spr", b"\x04\x04" + bytes(15))
Image.new("P", (321, 2)).save(path("wide.png"))
failures.append(("PCX writer over 320 x 200", [path("wide.png"), "-o", path("wide.pcx")], 4,
                 "at most 320 x 200"))
for what, args, want_status, want_text in failures:
    status, text = vgapic(*args)
    check(f"{what}: status {want_status}, '{want_text}'",
          status == want_status and want_text in text, f"status {status}: {text.strip()}")

status, text = vgapic("--help")
check("--help explains it", status == 0 and "usage: vgapic" in text and "--sprite" in text)

print(f"{failed} failed")
if failed:
    print("work folder kept:", WORK)
sys.exit(1 if failed else 0)
