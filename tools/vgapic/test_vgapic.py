#!/usr/bin/python3
"""vgapic end to end: PNG -> PCX/CEL/PIC/sprite frames -> the toolkit's loaders -> PNG keeps
pixels and palette (6-bit components), Pillow reads the PCX it writes, and every failure gives
its message and status. Usage: test_vgapic.py VGAPIC. Exit 77 (skipped) without Pillow."""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

try:
    from PIL import Image
except ImportError:
    print("SKIP: Pillow (python3-pil) is not installed for", sys.executable)
    sys.exit(77)

VGAPIC = sys.argv[1]
# With --full-disk FOLDER, only the full-disk cases, on a small tmpfs mounted over FOLDER (in a
# mount namespace of its own), reading the pictures an earlier run left there.
WORK = sys.argv[3] if sys.argv[2:3] == ["--full-disk"] else tempfile.mkdtemp(prefix="vgapic-test.")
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
        if ext == ".pcx":
            check(f"{w} x {h} {ext}: the same 8-bit palette", pal_back[:768] == pal)
        else:
            check(f"{w} x {h} {ext}: same palette in 6 bits", six(pal_back) == six(pal))
    return out, src, pal


def disk_full_cases():
    """A write that fails on a full disk leaves what was there and no new file, whole or in
    part; one that fits replaces its file whole, even its own input."""
    disk = lambda name: os.path.join(WORK, "disk", name)
    kept = {"photo.pcx", "photo.png"}
    before = {n: open(path("out320x200.pcx" if n == "photo.pcx" else "in320x200.png"), "rb").read()
              for n in kept}
    # Room for the two files and 4 KiB more.
    size = sum(len(b) + 4095 & ~4095 for b in before.values()) + 4096
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", disk("")], check=True)
    for n in kept:
        with open(disk(n), "wb") as f:
            f.write(before[n])
    leftovers = lambda: sorted(set(os.listdir(disk(""))) - kept)
    for what, args in [
        ("PCX over itself", [disk("photo.pcx"), "-o", disk("photo.pcx")]),
        ("PNG over an existing PNG", [disk("photo.pcx"), "-o", disk("photo.png")]),
        ("a new PIC", [disk("photo.pcx"), "-o", disk("new.pic")]),
        ("a new CEL", [path("in101x51.png"), "-o", disk("new.cel")]),
        ("sprite frames", [path("in72x20.png"), "-o", disk("fr"), "--frames", "3"]),
    ]:
        status, text = vgapic(*args)
        check(f"full disk, {what}: status 6 and why", status == 6 and "cannot write" in text and
              "No space left" in text, f"status {status}: {text.strip()}")
        check(f"full disk, {what}: the old files unchanged, no new or partial file",
              all(open(disk(n), "rb").read() == before[n] for n in kept) and leftovers() == [],
              str(leftovers()))
    os.remove(disk("photo.png"))
    status, text = vgapic(disk("photo.pcx"), "-o", disk("photo.pcx"))
    check("PCX over itself when it fits", status == 0 and
          open(disk("photo.pcx"), "rb").read() == before["photo.pcx"] and leftovers() == [], text)
    subprocess.run(["umount", disk("")], check=True)


if sys.argv[2:3] == ["--full-disk"]:
    disk_full_cases()
    sys.exit(1 if failed else 0)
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

status, text = vgapic(path("out37x13.pcx"), "-o", path("again37x13.pcx"))
with open(path("again37x13.pcx"), "rb") as f:
    again = f.read()
check("PCX -> PCX keeps the 8-bit palette", status == 0 and
      list(again[-768:]) == Image.open(path("out37x13.pcx")).getpalette()[:768], text)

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


def png_file(name, width, height, depth, colour, rows, extra=b""):
    """A PNG of the given header and unfiltered rows, written by hand: sizes and chunks that
    Pillow would not write."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    head = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + r for r in rows))
    with open(path(name), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + extra + chunk(b"IDAT", data) +
                chunk(b"IEND", b""))
    return path(name)


# 16-bit samples become v / 257 rounded, with or without a gamma chunk.
samples = [1025, 65535, 0, 32896, 32767]
row16 = b"".join(struct.pack(">HHH", v, v, v) for v in samples)
gama = struct.pack(">I", 4) + b"gAMA" + struct.pack(">I", 100000)
gama += struct.pack(">I", zlib.crc32(b"gAMA" + struct.pack(">I", 100000)))
for name, extra in (("rgb16.png", b""), ("rgb16gama.png", gama)):
    status, text = vgapic(png_file(name, 5, 1, 16, 2, [row16], extra), "-o", path(name + ".png"))
    ok = status == 0
    if ok:
        _, _, pixels, pal = read_png(name + ".png")
        ok = [pal[3 * p] for p in pixels] == [4, 255, 0, 128, 127]
    check(f"16-bit RGB PNG ({name}): v / 257 rounded", ok, text)
gray16 = png_file("gray16.png", 3, 1, 16, 0, [struct.pack(">HHH", 1025, 64250, 128)])
status, text = vgapic(gray16, "-o", path("gray16.pcx"))
check("16-bit grey PNG: v / 257 rounded", status == 0 and [
    Image.open(path("gray16.pcx")).getpalette()[3 * p] for p in Image.open(path("gray16.pcx")).getdata()
] == [4, 250, 0], text)

# A palette PNG with a transparent entry keeps its indices; that entry's pixels become 0.
im = Image.new("P", (4, 1))
im.putdata([5, 3, 5, 7])
im.putpalette([(i * 37) % 256 for i in range(768)])
im.save(path("trns.png"), transparency=5)
status, text = vgapic(path("trns.png"), "-o", path("trns.pcx"))
check("palette PNG with a transparent entry", status == 0 and
      list(Image.open(path("trns.pcx")).getdata()) == [0, 3, 0, 7], text)

# A huge declared size is refused before anything is decoded.
start = time.monotonic()
status, text = vgapic(png_file("huge.png", 100000, 100000, 8, 0, [b"\0" * 10]), "-o",
                      path("huge.pcx"))
check("100000 x 100000 PNG refused at once", status == 4 and "larger than any" in text and
      time.monotonic() - start < 10, f"status {status}: {text.strip()}")
status, text = vgapic(png_file("wider.png", 65532, 1, 8, 0, [b"\0" * 65532]), "-o", path("w.png"))
check("65532 x 1 PNG refused", status == 4 and "larger than any" in text, text)
status, text = vgapic(png_file("most.png", 3825, 255, 8, 0, [b"\0" * 3825] * 255), "-o",
                      path("most"), "--frames", "15")
check("3825 x 255 PNG into 15 frames", status == 0, text)

# Only regular files: a FIFO would block the open.
os.mkfifo(path("fifo.pcx"))
status, text = vgapic(path("fifo.pcx"), "-o", path("fifo.png"))
check("a FIFO is refused", status == 3 and "not a regular file" in text, text)
status, text = vgapic(WORK + "/", "--kind", "pcx", "-o", path("dir.png"))
check("a folder is refused", status == 3 and "not a regular file" in text, text)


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


def cel_sized(w, h):
    b = bytearray(good_cel[:32 + 768])
    struct.pack_into("<HH", b, 2, w, h)
    struct.pack_into("<I", b, 12, w * h)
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
    ("PCX -5 (encoding 2)", [write("e.pcx", pcx_with(2, "<b", 2))], 4, "run-length encoded or stored"),
    ("CEL -2", [write("a.cel", b"\x19\x92" + good_cel[2:])], 4, "not a CEL picture"),
    ("CEL -3", [write("b.cel", bytes(cel_big))], 4, "more than 65531 pixels"),
    ("CEL -4", [write("c.cel", good_cel[:-1])], 4, "cut short"),
    ("PIC -1", [write("a.pic", bytes(64769))], 4, "wrong length"),
    ("raw -1", [write("a.raw", bytes(64001))], 4, "wrong length"),
    ("palette -1", [write("b.raw", bytes(64000)), "--pal", write("a.pal", bytes(767))], 4,
     "wrong length"),
    ("sprite -2", [path("cut"), "--sprite", "1", "-o", path("x.png")], 4, "cut short"),
    ("--sprite 0", [path("spr"), "--sprite", "0"], 2, "--sprite needs a frame count from 1 to 15"),
    ("--sprite 16", [path("spr"), "--sprite", "16"], 2, "from 1 to 15"),
    ("--frames 0", [path("out37x13.pcx"), "-o", path("fr"), "--frames", "0"], 2,
     "--frames needs a frame count from 1 to 15"),
    ("--frames 16", [path("out37x13.pcx"), "-o", path("fr"), "--frames", "16"], 2, "from 1 to 15"),
    ("--frames x", [path("out37x13.pcx"), "-o", path("fr"), "--frames", "x"], 2, "from 1 to 15"),
    # Pictures of no pixels: the input is what is wrong, whatever the output.
    ("0 x 0 CEL", [write("e0.cel", cel_sized(0, 0)), "-o", path("e0.png")], 4,
     "an empty picture (0 x 0 pixels)"),
    ("0 x 5000 CEL", [write("e1.cel", cel_sized(0, 5000)), "-o", path("e1.pcx")], 4,
     "an empty picture (0 x 5000 pixels)"),
    ("PCX with xmax < xmin", [write("xmin.pcx", good_pcx[:4] + struct.pack("<H", 5) + good_pcx[6:8]
                                    + struct.pack("<H", 4) + good_pcx[10:]), "-o", path("e.png")], 4,
     "an empty picture (0 x 13 pixels)"),
    ("0 x 0 sprite", [path("empty"), "--sprite", "1", "-o", path("es.pcx")], 4,
     "sprite " + path("empty") + ": an empty picture (0 x 0 pixels)"),
    ("missing sprite frame", [path("spr"), "--sprite", "4", "-o", path("x.png")], 3,
     "cannot open"),
    ("empty PNG", [write("big.png", b""), "-o", path("big.pcx")], 4, "not a PNG"),
    ("no input", [], 2, "no input"),
    ("unknown option", ["--bogus"], 2, "unknown option"),
    ("unknown extension", [path("x.gif")], 2, "--kind"),
]
write("cut1.spr", b"\x04\x04" + bytes(15))
write("empty1.spr", b"\x00\x00")
Image.new("P", (321, 2)).save(path("wide.png"))
failures.append(("PCX writer over 320 x 200", [path("wide.png"), "-o", path("wide.pcx")], 4,
                 "at most 320 x 200"))
for what, args, want_status, want_text in failures:
    status, text = vgapic(*args)
    check(f"{what}: status {want_status}, '{want_text}'",
          status == want_status and want_text in text, f"status {status}: {text.strip()}")
check("nothing written for an empty picture",
      not any(os.path.exists(path(n)) for n in ("e0.png", "e1.pcx", "e.png", "es.pcx")))


os.mkdir(path("disk"))
try:
    r = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", sys.executable,
                        os.path.abspath(__file__), VGAPIC, "--full-disk", WORK],
                       capture_output=True, text=True, timeout=300)
    if "ok: " not in r.stdout and "FAIL: " not in r.stdout:
        print("skipped: the full-disk cases (no tmpfs can be mounted here:",
              (r.stderr.strip().splitlines() or ["?"])[-1] + ")")
    else:
        print(r.stdout + r.stderr, end="")
        failed += r.returncode != 0
except FileNotFoundError:
    print("skipped: the full-disk cases (no unshare)")

# Where a tmpfs cannot be mounted too: a write that fails after the file is complete (the
# target is a folder) leaves nothing behind; a file replaced keeps its mode.
os.mkdir(path("taken.pcx"))
status, text = vgapic(path("out37x13.pcx"), "-o", path("taken.pcx"))
check("an output that cannot take the place of its target: status 6, nothing left",
      status == 6 and "cannot write" in text and
      not [n for n in os.listdir(WORK) if n.startswith("taken.pcx.")], text)
shutil.copy(path("in37x13.png"), path("mode.png"))
os.chmod(path("mode.png"), 0o640)
status, text = vgapic(path("out37x13.pcx"), "-o", path("mode.png"))
check("a PNG replaced keeps its mode", status == 0 and
      os.stat(path("mode.png")).st_mode & 0o777 == 0o640 and
      Image.open(path("mode.png")).size == (37, 13), text)
status, text = vgapic(path("out37x13.pcx"), "-o", path("no-such-folder/x.pcx"))
check("a folder that does not exist: status 6 and why",
      status == 6 and "No such file or directory" in text, text)

status, text = vgapic("--help")
check("--help explains it", status == 0 and "usage: vgapic" in text and "--sprite" in text)



def window_title():
    """The window, under a private X server, is titled with the file's name."""
    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        if os.environ.get("CI", "false") not in ("", "false", "0"):
            check("the window title", False, "no Xvfb or xdotool under CI")
        else:
            print("skipped: the window title (no Xvfb or xdotool)")
        return
    read, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24",
                             "-nolisten", "tcp"], pass_fds=[write_end],
                            stderr=open(path("xvfb.log"), "w"))
    os.close(write_end)
    # Xvfb writes the number, then a newline, and dies if the pipe is closed between the two.
    said = b""
    while not said.endswith(b"\n"):
        part = os.read(read, 16)
        if not part:
            break
        said += part
    display = said.decode().strip()
    # Leaks of the system libraries that SDL loads are not the tool's.
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/e2e/lsan.supp")
    env = dict(os.environ, DISPLAY=":" + display, SDL_VIDEODRIVER="x11",
               SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0",
               LSAN_OPTIONS=f"suppressions={supp}:print_suppressions=0")
    env.pop("WAYLAND_DISPLAY", None)
    app = subprocess.Popen([VGAPIC, path("out37x13.pcx")], env=env, stdout=subprocess.DEVNULL,
                           stderr=open(path("window.err"), "w"))
    try:
        r = subprocess.run(["xdotool", "search", "--sync", "--name", "^out37x13.pcx - vgapic$"],
                           env=env, capture_output=True, text=True, timeout=20)
        found = r.stdout.split()
        check("window titled with the file name", bool(found), f"DISPLAY=:{display}: {r.stderr.strip()}")
        if found:
            subprocess.run(["xdotool", "windowfocus", "--sync", found[0], "key", "Escape"], env=env,
                           timeout=20)
            status = app.wait(timeout=20)
            check("Esc closes it with status 0", status == 0, f"status {status}")
    except subprocess.TimeoutExpired:
        check("window titled with the file name", False, "no such window")
    finally:
        app.kill()
        app.wait()
        xvfb.kill()
        xvfb.wait()
        os.close(read)


window_title()
print(f"{failed} failed")
if failed:
    print("work folder kept:", WORK)
else:
    shutil.rmtree(WORK)
sys.exit(1 if failed else 0)
