"""Reads a window screenshot back as the 320 x 200 screen of mode 13h, sampling the centre of
each screen pixel in the 4:3 picture that the window letterboxes. Prints the number of lit
pixels (any component above 128), then "x y" for each of them when there are at most 10."""
import sys
from PIL import Image

shot = Image.open(sys.argv[1]).convert("RGB")
w, h = shot.size
pw, ph = (h * 4 // 3, h) if w * 3 > h * 4 else (w, w * 3 // 4)
x0, y0 = (w - pw) // 2, (h - ph) // 2
sp = shot.load()
lit = []
for by in range(200):
    for bx in range(320):
        px = sp[x0 + (2 * bx + 1) * pw // 640, y0 + (2 * by + 1) * ph // 400]
        if max(px) > 128:
            lit.append((bx, by))
print(len(lit))
if len(lit) <= 10:
    for bx, by in lit:
        print(bx, by)
