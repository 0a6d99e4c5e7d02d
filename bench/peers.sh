#!/usr/bin/env bash
# bench/peers.sh [REPETITIONS]: Circle, PutSprite and the PCX loaders beside Allegro 4 and
# SDL2_image in one run of the benchmarks (release build with link-time optimisation), and the
# ratio of each median time to its peer's. Installs the peers' Debian packages when missing.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source tools/deps.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev liballegro4-dev libsdl2-image-dev
cmake --preset bench >/dev/null
cmake --build --preset bench -j8 --target vgakit_bench >/dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
build/bench/bench/vgakit_bench \
  --benchmark_filter='^BM_(Circle50|Allegro_circle50|PutSprite|Allegro_draw_sprite|CargaPcx|LoadPcx|SdlImage_LoadPCX|Allegro_load_pcx)(/|$)' \
  --benchmark_repetitions="${1:-10}" --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json
/usr/bin/python3 - "$out" <<'PY'
import json
import sys

median = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
          if b.get("aggregate_name") == "median"}
missed = []
def target(what, ratio, limit):
    met = ratio <= limit
    print(f"{'target met' if met else 'TARGET MISSED'}: {what}: {ratio:.2f} (at most {limit})")
    if not met:
        missed.append(what)
print()
for ours, peer, limit in (("BM_Circle50", "BM_Allegro_circle50", 0.8),
                          ("BM_PutSprite", "BM_Allegro_draw_sprite", 0.8)):
    target(f"{ours} / {peer}", median[ours] / median[peer], limit)
for arg, picture in (("0", "noise"), ("1", "smooth")):
    sdl, allegro = median[f"BM_SdlImage_LoadPCX/{arg}"], median[f"BM_Allegro_load_pcx/{arg}"]
    for ours in ("BM_CargaPcx", "BM_LoadPcx"):
        target(f"{ours} {picture} / the faster of SDL2_image and Allegro",
               median[f"{ours}/{arg}"] / min(sdl, allegro), 0.5)
print(f"MISSED {len(missed)} target(s): " + "; ".join(missed) if missed else "every target met")
sys.exit(1 if missed else 0)
PY
