"""check_picture.py PNG X Y R G B [X Y R G B...]: every pixel named has that colour."""
import sys
from PIL import Image

img = Image.open(sys.argv[1]).convert("RGB")
args = [int(a) for a in sys.argv[2:]]
bad = [(x, y, img.getpixel((x, y)), (r, g, b))
       for x, y, r, g, b in zip(*[iter(args)] * 5) if img.getpixel((x, y)) != (r, g, b)]
for x, y, got, want in bad:
    print("%s: pixel (%d, %d) is %s, not %s" % (sys.argv[1], x, y, got, want))
sys.exit(1 if bad else 0)
