"""lit_rows.py PNG: the first and last rows with a pixel that is not black."""
import sys
from PIL import Image

img = Image.open(sys.argv[1]).convert("RGB")
rows = [y for y in range(img.height) if any(img.getpixel((x, y)) != (0, 0, 0)
                                             for x in range(img.width))]
print("%d %d" % (rows[0], rows[-1]) if rows else "none")
