#!/usr/bin/env bash
# fuzz/run.sh [SECONDS] [HARNESS...]: builds a libFuzzer harness per loader family, and for
# vgapic's PNG reader and its writers read back by the loaders, with clang 14, AddressSanitizer
# and UBSan, seeds each from the test fixtures and runs them all side by side
# for SECONDS (default 300). Findings land in build/fuzz/<harness>/; the log of each run in
# build/fuzz/<harness>.log.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
seconds="${1:-300}"
shift $(($# > 0))
out=build/fuzz
mkdir -p "$out"
cxx=clang++-14
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.)
library=(vga/sprite.cpp vga/picture.cpp vga/celpcx.cpp vga/pcx_file.cpp)
real=tests/fixtures/real

seed() {  # seed HARNESS FILE...
  mkdir -p "$out/$1/corpus"
  local h="$1"
  shift
  cp "$@" "$out/$h/corpus/"
}

harnesses=(sprite fixed cel pcx_buffer pcx_block png writers)
[ $# -gt 0 ] && harnesses=("$@")
for h in "${harnesses[@]}"; do
  mkdir -p "$out/$h"
  extra=()
  [ "$h" = png ] && extra=(tools/vgapic/png_io.cpp -lpng)
  [ "$h" = writers ] && extra=(tools/vgapic/encode.cpp)
  "$cxx" "${flags[@]}" "fuzz/${h}_fuzz.cpp" "${library[@]}" "${extra[@]}" -o "$out/$h/fuzzer"
done

# Seeds: the real pictures, and small files of each kind.
printf '\003\002abcdef' >"$out/spr3x2"
head -c 768 "$real/mysha.pcx" >"$out/pal768"
seed sprite "$out/spr3x2"
seed fixed "$out/pal768" "$real"/*.cel
seed cel "$real"/*.cel
seed pcx_block "$real"/*.pcx
# The same pictures marked as stored lines (encoding 0), and with bytes before the palette.
for f in "$real"/*.pcx; do
  { head -c 2 "$f"; printf '\000'; tail -c +4 "$f"; } >"$out/pcx_block/corpus/stored-$(basename "$f")"
  { head -c -769 "$f"; printf 'gap'; tail -c 769 "$f"; } >"$out/pcx_block/corpus/gap-$(basename "$f")"
done
mkdir -p "$out/png/corpus" "$out/writers/corpus"
cp examples/screenshots/*.png "$out/png/corpus/"
printf '\045\000\015abc\300\377' >"$out/writers/corpus/37x13"
mkdir -p "$out/pcx_buffer/corpus"
for f in "$real"/*.pcx; do
  { printf '\000\000\000\000'; cat "$f"; } >"$out/pcx_buffer/corpus/$(basename "$f")"
  { printf '\376\377\377\377'; cat "$f"; } >"$out/pcx_buffer/corpus/neg-$(basename "$f")"
done

pids=()
for h in "${harnesses[@]}"; do
  max_len=4096
  [ "$h" = fixed ] && max_len=65000
  [ "${h#pcx}" != "$h" ] && max_len=66000
  [ "$h" = png ] && max_len=66000
  (cd "$out/$h" && exec nice ./fuzzer -max_total_time="$seconds" -max_len="$max_len" \
    -print_final_stats=1 corpus >"../$h.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${harnesses[$i]}: FINDING, see $out/${harnesses[$i]}.log"
    status=1
  fi
done
for h in "${harnesses[@]}"; do
  echo "$h: $(grep -E '^stat::number_of_executed_units' "$out/$h.log" | awk '{print $2}') executions"
done
exit $status
