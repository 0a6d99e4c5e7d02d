"""Compares a window screenshot with a 320 x 200 headless capture, sampling the centre of each
screen pixel in the 4:3 picture that the window letterboxes. Exit 0 when they agree."""
import sys
from PIL import Image

shot = Image.open(sys.argv[1]).convert("RGB")
ref = Image.open(sys.argv[2]).convert("RGB")
w, h = shot.size
pw, ph = (h * 4 // 3, h) if w * 3 > h * 4 else (w, w * 3 // 4)
x0, y0 = (w - pw) // 2, (h - ph) // 2
sp, rp = shot.load(), ref.load()
bad = 0
for by in range(200):
    for bx in range(320):
        wx = x0 + (2 * bx + 1) * pw // 640
        wy = y0 + (2 * by + 1) * ph // 400
        a, b = sp[wx, wy], rp[bx, by]
        if max(abs(a[i] - b[i]) for i in range(3)) > 2:
            bad += 1
            if bad <= 5:
                print(f"pixel ({bx},{by}): window {a}, capture {b}")
print(f"{bad} of 64000 pixels differ")
sys.exit(1 if bad else 0)
