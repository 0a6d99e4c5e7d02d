"""Writes 256-colour PCX pictures with a program nobody here wrote, and Pillow's decoding of each.

pcx_writers.py OUTDIR pillow|imagemagick|graphicsmagick|netpbm
pcx_writers.py OUTDIR decode FILE.pcx...
For every picture NAME: NAME.pcx, NAME.pix (width x height pixels, Pillow's decoding) and NAME.pal
(768 bytes, Pillow's palette; for GraphicsMagick's stored lines, which Pillow cannot read, the
source picture's colours as indices of the file's palette); OUTDIR/manifest lists "NAME WIDTH HEIGHT". Exits with 77 when the
writer is not installed. "decode" takes pictures already written.
"""
import os
import random
import shutil
import subprocess
import sys

try:
    from PIL import Image
except ImportError:
    print("Pillow (python3-pil) is not installed")
    sys.exit(77)

out, tool = sys.argv[1], sys.argv[2]
needed = {"pillow": [], "decode": [], "imagemagick": ["/usr/bin/convert"], "graphicsmagick": ["gm"],
          "netpbm": ["pngtopnm", "ppmtopcx"]}
missing = [t for t in needed[tool] if not shutil.which(t)]
if missing:
    print(f"{' and '.join(missing)} not installed")
    sys.exit(77)

rng = random.Random(1234)


def reference(pcx, base, manifest):
    with Image.open(pcx) as im:
        assert im.mode == "P", (pcx, im.mode)
        with open(base + ".pix", "wb") as f:
            f.write(im.tobytes())
        pal = bytes(im.getpalette())
        assert len(pal) == 768, (pcx, len(pal))
        with open(base + ".pal", "wb") as f:
            f.write(pal)
        manifest.write(f"{os.path.basename(base)} {im.size[0]} {im.size[1]}\n")


def source_in_file_palette(src, pcx, base, manifest):
    """The source picture's colours, each as the first index of the file's palette that has it."""
    with open(pcx, "rb") as f:
        pal = f.read()[-768:]
    index = {}
    for i in range(255, -1, -1):
        index[pal[3 * i:3 * i + 3]] = i
    colours = src.getpalette()
    with open(base + ".pix", "wb") as f:
        f.write(bytes(index[bytes(colours[3 * p:3 * p + 3])] for p in src.getdata()))
    with open(base + ".pal", "wb") as f:
        f.write(pal)
    manifest.write(f"{os.path.basename(base)} {src.size[0]} {src.size[1]}\n")


def noise(w, h):
    # Every value, so that about a quarter of the pixels are C0h and above.
    return [rng.randrange(256) for _ in range(w * h)]


def flat(w, h):
    # Large areas of one colour: runs far longer than 63, colours above C0h among them.
    return [(0xC3 if y < h // 2 else 0x21) if x < w * 2 // 3 else (0xFF if y % 50 < 25 else 0)
            for y in range(h) for x in range(w)]


def mixed(w, h):
    return [rng.randrange(256) if (x // 8 + y // 8) % 2 else 0xE0 for y in range(h) for x in range(w)]


pictures = {
    "noise320x200": (320, 200, noise),
    "flat320x200": (320, 200, flat),
    "one1x1": (1, 1, lambda w, h: [0xC7]),
    "odd319x200": (319, 200, mixed),
    "odd101x51": (101, 51, mixed),
}

with open(os.path.join(out, "manifest"), "w") as manifest:
    if tool == "decode":
        for pcx in sys.argv[3:]:
            base = os.path.join(out, os.path.splitext(os.path.basename(pcx))[0])
            shutil.copyfile(pcx, base + ".pcx")
            reference(base + ".pcx", base, manifest)
        sys.exit(0)
    for name, (w, h, make) in pictures.items():
        src = Image.new("P", (w, h))
        src.putdata(make(w, h))
        src.putpalette([rng.randrange(256) for _ in range(768)])
        base = os.path.join(out, name)
        pcx = base + ".pcx"
        if tool == "pillow":
            src.save(pcx)
        else:
            src.save(base + ".png")
            if tool == "graphicsmagick":
                subprocess.run(["gm", "convert", base + ".png", "-compress", "None", "PCX:" + pcx],
                               check=True)
            elif tool == "imagemagick":
                subprocess.run(["/usr/bin/convert", base + ".png", "-type", "Palette", "-colors",
                                "256", "PCX:" + pcx], check=True)
            else:
                with open(pcx, "wb") as f:
                    pnm = subprocess.run(["pngtopnm", base + ".png"], check=True,
                                         capture_output=True).stdout
                    subprocess.run(["ppmtopcx", "-8bit"], input=pnm, stdout=f, check=True,
                                   stderr=subprocess.DEVNULL)
        with open(pcx, "rb") as f:
            head = f.read(128)
        # Some writers fall back to fewer bits or more planes: only 8-bit pictures test anything.
        assert head[3] == 8 and head[65] == 1, (pcx, head[3], head[65])
        if tool == "graphicsmagick":
            assert head[2] == 0, (pcx, "not stored lines")
            source_in_file_palette(src, pcx, base, manifest)
        else:
            reference(pcx, base, manifest)
