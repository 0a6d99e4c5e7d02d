#!/usr/bin/python3
"""ctest_report.py JUNIT LOG STAGE RERUN FAILURES [ci]: after a ctest run (tools/stages.sh), adds
each failed test to FAILURES with the lines that say why and the command that reruns it alone,
and prints the stage's result: "143 passed", "2 of 143 FAILED", with the skipped ones counted.
With "ci", a skipped test is a failure: there it could not run."""
import re
import shlex
import sys
import xml.etree.ElementTree as ET

junit, log, stage, rerun, failures = sys.argv[1:6]
ci = len(sys.argv) > 6 and sys.argv[6] == "ci"
try:
    cases = ET.parse(junit).getroot().findall("testcase")
except (OSError, ET.ParseError):
    sys.exit(0)  # no report: the stage says ctest's own status
if not cases:
    sys.exit(0)

# ctest's own word for each failure: Failed, ***Timeout, Exception: SegFault...
verdict = {}
for line in open(log, errors="replace"):
    m = re.match(r"\s*\d+/\d+ Test\s+#\d+: (\S+) \.+\s*(.*?)\s+[\d.]+ sec$", line)
    if m:
        verdict[m[1]] = m[2].lstrip("*")

WHY = re.compile(r"FAIL|Failure|Expected|Which is|Value of|Actual|runtime error|ERROR: |SUMMARY: |"
                 r"differ|did not|not ok|error|Error|Timeout|Assertion")


def reason(out):
    lines = [l.rstrip() for l in out.splitlines() if l.strip()]
    picked = [i for i, l in enumerate(lines) if WHY.search(l) and not l.startswith("ok: ")]
    if not picked:
        return lines[-3:]
    keep = []
    for i in picked:
        # The line before a script's FAIL often holds the figures (e.g. "60 of 256 ... differ").
        if lines[i].startswith("FAIL") and i > 0 and not lines[i - 1].startswith(("ok: ", "FAIL")):
            keep.append(i - 1)
        keep.append(i)
    return [lines[i][:200] for i in sorted(set(keep))][:8]


failed, skipped = [], []
for case in cases:
    name, status = case.get("name"), case.get("status")
    out = case.findtext("system-out") or ""
    if status == "fail":
        failed.append((name, verdict.get(name, "Failed"), reason(out)))
    elif status == "notrun":
        skipped.append((name, (reason(out) or ["skipped"])[-1]))

with open(failures, "a") as f:
    for name, word, why in failed:
        f.write(f"FAILED {stage}: {name} ({word})\n")
        for l in why:
            f.write(f"      {l}\n")
        f.write(f"    rerun: {rerun} -R {shlex.quote('^' + re.escape(name) + '$')}\n")
    for name, why in skipped:
        f.write(f"{'FAILED' if ci else 'SKIPPED'} {stage}: {name} could not run: {why}\n")

run = len(cases) - sum(c.get("status") == "disabled" for c in cases)
bad = len(failed) + (len(skipped) if ci else 0)
text = f"{bad} of {run} FAILED" if bad else f"{run - len(skipped)} passed"
if skipped:
    text += f", {len(skipped)} skipped"
print(text)
