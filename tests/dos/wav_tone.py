"""wav_tone.py FILE [FROM TO]: where a 16-bit mono WAV file sounds, as the ms of its first and
last samples above 1000 in magnitude, and its frequency in Hz from the zero crossings of the
middle half of that span; or "silent". FROM and TO (ms, counted from the file's first loud
sample) narrow the look to that window."""
import sys
import wave

with wave.open(sys.argv[1]) as w:
    rate = w.getframerate()
    data = w.readframes(w.getnframes())
s = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data), 2)]
loud = [i for i, v in enumerate(s) if abs(v) > 1000]
origin = 0
if len(sys.argv) > 3 and loud:
    origin = loud[0]
    lo, hi = (origin + int(a) * rate // 1000 for a in sys.argv[2:4])
    loud = [i for i in loud if lo <= i < hi]
if not loud:
    print("silent")
    sys.exit(0)
first, last = loud[0], loud[-1]
a, b = first + (last - first) // 4, last - (last - first) // 4
ups = [i for i in range(a, b) if s[i] < 0 <= s[i + 1]]
hz = (len(ups) - 1) * rate / (ups[-1] - ups[0]) if len(ups) > 1 else 0
print(round((first - origin) * 1000 / rate), round((last - origin) * 1000 / rate), round(hz))
