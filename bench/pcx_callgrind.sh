#!/usr/bin/env bash
# bench/pcx_callgrind.sh [K]: instructions per load of the benchmarks' 320 x 200 noise and smooth
# PCX pictures, CargaPcx and LoadPcx against Pillow's Image.open(file).load(), counted by
# callgrind as (Ir of 1 + K loads - Ir of 1 load) / K (K defaults to 10). Ours are counted
# inside the benchmark function alone; Pillow's over the whole interpreter.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source tools/deps.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev valgrind python3-pil
cmake --preset bench >/dev/null
cmake --build --preset bench -j8 --target vgakit_bench >/dev/null
k="${1:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

collected() {  # collected COMMAND...: the instructions callgrind counted
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
ours() {  # ours FUNCTION ARG REPETITIONS
  collected --toggle-collect="*BM_$1*" build/bench/bench/vgakit_bench \
    --benchmark_filter="^BM_$1/$2\$" --benchmark_min_time=1e-9 --benchmark_repetitions="$3"
}
cat >"$work/pillow.py" <<'PY'
import sys
from PIL import Image
for _ in range(int(sys.argv[2])):
    with Image.open(sys.argv[1]) as im:
        im.load()
PY
pillow() {  # pillow FILE COUNT
  collected /usr/bin/python3 "$work/pillow.py" "$1" "$2"
}
per_load() { echo $((($2 - $1) / k)); }

printf '%-8s %12s %12s %12s %9s %9s\n' picture CargaPcx LoadPcx Pillow CargaPcx/ LoadPcx/
for arg in 0 1; do
  picture=$([ "$arg" = 0 ] && echo noise || echo smooth)
  carga=$(per_load "$(ours CargaPcx "$arg" 1)" "$(ours CargaPcx "$arg" $((1 + k)))")
  load=$(per_load "$(ours LoadPcx "$arg" 1)" "$(ours LoadPcx "$arg" $((1 + k)))")
  # The benchmark wrote the picture into the temporary folder.
  file="${TMPDIR:-/tmp}/vgakit-bench-$picture.pcx"
  pil=$(per_load "$(pillow "$file" 1)" "$(pillow "$file" $((1 + k)))")
  awk -v p="$picture" -v c="$carga" -v l="$load" -v q="$pil" \
    'BEGIN { printf "%-8s %12d %12d %12d %9.2f %9.2f\n", p, c, l, q, c / q, l / q }'
done
