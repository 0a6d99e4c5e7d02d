# Targets of the benchmark scripts: each figure beside its target, met or MISSED said plainly,
# and at the end the list of the targets missed (status 1 when any was).
TARGETS_MISSED=()

# target WHAT VALUE LIMIT UNIT: the target is VALUE at most LIMIT.
target() {
  if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v + 0 <= l + 0) }'; then
    echo "target met: $1: $2 $4 (at most $3 $4)"
  else
    echo "TARGET MISSED: $1: $2 $4 (at most $3 $4)"
    TARGETS_MISSED+=("$1")
  fi
}

# bench_finish: the checks' count (tests/e2e/lib.sh), then which targets were missed.
bench_finish() {
  local status=0
  e2e_finish || status=1
  if [ ${#TARGETS_MISSED[@]} -gt 0 ]; then
    printf 'MISSED %d target(s):' ${#TARGETS_MISSED[@]}
    printf ' %s;' "${TARGETS_MISSED[@]}"
    echo
    status=1
  else
    echo "every target met"
  fi
  return $status
}
