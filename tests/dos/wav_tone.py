"""wav_tone.py FILE [THRESHOLD]: the sounding span of a 16-bit mono WAV file, as the ms where
the first and last samples above THRESHOLD (default 1000) lie, and its frequency in Hz from
the zero crossings of that span's middle half."""
import sys
import wave

with wave.open(sys.argv[1]) as w:
    rate = w.getframerate()
    data = w.readframes(w.getnframes())
threshold = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
s = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data), 2)]
loud = [i for i, v in enumerate(s) if abs(v) > threshold]
if not loud:
    print("silent")
    sys.exit(0)
first, last = loud[0], loud[-1]
a, b = first + (last - first) // 4, last - (last - first) // 4
ups = [i for i in range(a, b) if s[i] < 0 <= s[i + 1]]
hz = (len(ups) - 1) * rate / (ups[-1] - ups[0]) if len(ups) > 1 else 0
print(round(first * 1000 / rate), round(last * 1000 / rate), round(hz))
