#!/usr/bin/python3
"""tap_report.py TAP STAGE RERUN FAILURES: after a node:test run (tools/stages.sh), adds each
failed test to FAILURES with its error and the command that reruns its suite (RERUN 'SUITE'),
and prints the stage's result from the TAP's closing counts: "20 passed", "1 of 20 FAILED"."""
import re
import shlex
import sys

tap, stage, rerun, failures = sys.argv[1:5]
lines = open(tap, errors="replace").read().splitlines()
counts = {m[1]: int(m[2]) for l in lines if (m := re.match(r"# (tests|pass|fail|skipped|cancelled) (\d+)$", l))}

failed = []
for i, line in enumerate(lines):
    m = re.match(r"(\s*)not ok \d+ - (.*)", line)
    if not m:
        continue
    block = []
    for l in lines[i + 1:]:
        if re.match(r"\s*\.\.\.$", l):
            break
        block.append(l)
    text = "\n".join(block)
    if "subtestsFailed" in text:
        continue  # a suite, failed through its tests
    why, inside = [], False
    for l in block:
        s = l.strip()
        if s.startswith("error:"):
            inside = s in ("error: |-", "error: |", "error: >-")
            if not inside:
                why.append(s[len("error:"):].strip().strip("'"))
        elif inside and (s.startswith(("code:", "name:", "expected:", "actual:", "operator:",
                                       "stack:", "failureType:", "location:"))):
            inside = False
        elif inside and s:
            why.append(s)
    # Its suite: the first line of a smaller indent after it.
    suite = m[2]
    for l in lines[i + 1:]:
        n = re.match(r"(\s*)(?:not )?ok \d+ - (.*)", l)
        if n and len(n[1]) < len(m[1]):
            suite = n[2]
            break
    failed.append((m[2], suite, why[:6] or ["(no error message)"]))

with open(failures, "a") as f:
    for name, suite, why in failed:
        f.write(f"FAILED {stage}: {suite}: {name}\n" if suite != name else f"FAILED {stage}: {name}\n")
        for l in why:
            f.write(f"      {l[:200]}\n")
        f.write(f"    rerun: {rerun} {shlex.quote(suite)}\n")

total = counts.get("tests", 0)
bad = counts.get("fail", 0) + counts.get("cancelled", 0)
if not total and not failed:
    sys.exit(0)  # no closing counts: the stage says the status
text = f"{bad} of {total} FAILED" if bad or failed else f"{counts.get('pass', 0)} passed"
if counts.get("skipped"):
    text += f", {counts['skipped']} skipped"
print(text)
