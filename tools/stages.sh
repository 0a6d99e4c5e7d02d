# Quiet stages for test.sh, .ci/run, tests/web/run.sh and tools/clang_build.sh: one line per
# stage with its time, every command's output in build/logs/, and at the end the failures with
# their reason and the command that reruns each. The first script to source it owns the logs
# and the summary; the scripts it starts add their stages and failures to the same ones.
STAGES_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${VGAKIT_LOGS:-}" ]; then
  export VGAKIT_LOGS="${STAGES_LOGS:-$STAGES_ROOT/build/logs}"
  rm -rf "$VGAKIT_LOGS"
  mkdir -p "$VGAKIT_LOGS"
  : >"$VGAKIT_LOGS/failures"
  STAGES_OWNER=1
  STAGES_START=$SECONDS
  trap stages_summary EXIT
fi

# Under CI a stage that cannot run fails; elsewhere it may be skipped with one line.
under_ci() { [ -n "${CI:-}" ] && [ "${CI}" != false ] && [ "${CI}" != 0 ]; }

stages_tty() { [ -t 1 ]; }

# stage_line NAME RESULT SECONDS
stage_line() { printf '%-34s %s (%s s)\n' "$1" "$2" "$3"; }

# fail_note NAME REASON RERUN LOG: one failure for the summary.
fail_note() {
  {
    printf 'FAILED %s: %s\n' "$1" "$2"
    printf '    rerun: %s\n' "$3"
    [ -n "$4" ] && printf '    log:   %s\n' "$4"
  } >>"$VGAKIT_LOGS/failures"
}

# skip_note NAME REASON: a stage that could not run, outside CI.
skip_note() {
  echo "$1: SKIPPED, $2"
  printf 'SKIPPED %s: %s\n' "$1" "$2" >>"$VGAKIT_LOGS/failures"
}

# A log's likely reason: its first error lines, else its last lines.
log_reason() {
  local r
  r=$(grep -m 3 -E 'error|Error|FAIL|fatal|cannot|Could not|not found' "$1" | cut -c1-200)
  [ -n "$r" ] || r=$(grep -v '^\s*$' "$1" | tail -n 3 | cut -c1-200)
  printf '%s' "$r" | sed '2,$s/^/      /'
}

log_name() { echo "$VGAKIT_LOGS/$(echo "$1" | tr -c 'A-Za-z0-9._-' '_' | sed 's/_*$//').log"; }

# stage NAME COMMAND...: runs COMMAND with its output in the stage's log; one line for it.
stage() {
  local name=$1 log start status
  shift
  log=$(log_name "$name")
  start=$SECONDS
  stages_tty && printf '%-34s ...\r' "$name"
  "$@" >"$log" 2>&1 </dev/null
  status=$?
  if [ $status -eq 0 ]; then
    stage_line "$name" ok $((SECONDS - start))
  else
    stage_line "$name" "FAILED, status $status" $((SECONDS - start))
    fail_note "$name" "$(log_reason "$log")" "$(printf '%q ' "$@")" "$log"
  fi
  return $status
}

# ctest_stage NAME RERUN CTEST_ARGUMENTS...: ctest with a count of the tests done while it runs
# (in place on a terminal, a line each quarter otherwise); each failed test goes to the summary
# with its reason and RERUN -R '^test$'.
ctest_stage() {
  local name=$1 rerun=$2 log junit start status
  shift 2
  log=$(log_name "$name")
  junit="${log%.log}.xml"
  start=$SECONDS
  ctest "$@" --output-on-failure --output-junit "$junit" </dev/null 2>&1 | tee "$log" |
    ctest_progress "$name"
  status=${PIPESTATUS[0]}
  local result
  result=$(/usr/bin/python3 "$STAGES_ROOT/tools/ctest_report.py" "$junit" "$log" "$name" \
    "$rerun" "$VGAKIT_LOGS/failures" "$(under_ci && echo ci)")
  [ -n "$result" ] || { result="FAILED, status $status"; status=1; }
  case $result in *FAILED* | *skipped*) [ $status -eq 0 ] && under_ci && status=1 ;; esac
  [ $status -ne 0 ] && [ "${result#*FAILED}" = "$result" ] && {
    result="FAILED, status $status"
    fail_note "$name" "$(log_reason "$log")" "$rerun" "$log"
  }
  stage_line "$name" "$result" $((SECONDS - start))
  return $status
}

ctest_progress() {
  local line done=0 total=0 shown=-1
  while IFS= read -r line; do
    [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ Test ]] || continue
    done=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    if stages_tty; then
      printf '%-34s %s/%s\r' "$1" "$done" "$total"
    elif [ $((done * 4 / total)) -gt "$shown" ] && [ "$done" -lt "$total" ]; then
      shown=$((done * 4 / total))
      printf '%-34s %s/%s\n' "$1" "$done" "$total"
    fi
  done
  stages_tty && printf '%-44s\r' ""
  return 0
}

# node_stage NAME RERUN SCRIPT ARGUMENTS...: a node:test script, its TAP in the log and a count
# of the tests done while it runs; each failed test goes to the summary with its error and
# RERUN 'its suite'.
node_stage() {
  local name=$1 rerun=$2 log start status result
  shift 2
  log=$(log_name "$name")
  start=$SECONDS
  node --test-reporter=tap "$@" </dev/null 2>&1 |
    tee "$log" | tap_progress "$name"
  status=${PIPESTATUS[0]}
  result=$(/usr/bin/python3 "$STAGES_ROOT/tools/tap_report.py" "$log" "$name" "$rerun" \
    "$VGAKIT_LOGS/failures")
  if [ $status -ne 0 ] && [ "${result#*FAILED}" = "$result" ]; then
    result="FAILED, status $status"
    fail_note "$name" "$(log_reason "$log")" "$rerun" "$log"
  fi
  stage_line "$name" "$result" $((SECONDS - start))
  return $status
}

tap_progress() {
  local line done=0
  while IFS= read -r line; do
    [[ $line =~ ^\ +(not\ )?ok\  ]] || continue
    done=$((done + 1))
    if stages_tty; then printf '%-34s %s done\r' "$1" "$done"; fi
  done
  stages_tty && printf '%-44s\r' ""
  return 0
}

stages_summary() {
  local status=$?
  [ -s "$VGAKIT_LOGS/failures" ] && grep -q '^FAILED' "$VGAKIT_LOGS/failures" && [ $status -eq 0 ] &&
    status=1
  echo
  if [ -s "$VGAKIT_LOGS/failures" ]; then
    cat "$VGAKIT_LOGS/failures"
  fi
  if [ $status -eq 0 ]; then
    echo "all passed in $((SECONDS - STAGES_START)) s; logs in ${VGAKIT_LOGS#"$PWD"/}/"
  else
    echo "FAILED (status $status) after $((SECONDS - STAGES_START)) s; logs in ${VGAKIT_LOGS#"$PWD"/}/"
  fi
  exit $status
}
