#!/bin/sh
# usage: kaz_report_targets.sh KAZ_REPORT EXAMPLE_FILE
# The real binary's --targets mode: one JSON line on success, and the exit codes of its errors.
set -u
bin=$1 example=$2
fail=0
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

"$bin" --targets 2 "$example" --li 0.5 >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] || { echo "--targets exited non-zero"; fail=1; }
[ "$(wc -l <"$tmp/out")" -eq 1 ] || { echo "--targets: not one line"; fail=1; }
grep -q '^{"task": 2, "target": 0.5, "li": 0.66503334, "targets": \[{"input": "Lav", "current": 10, "value": 7.5, "li": 0.49877504}' "$tmp/out" ||
    { echo "--targets: unexpected output"; head -c 300 "$tmp/out"; fail=1; }
[ -s "$tmp/err" ] && { echo "--targets wrote to stderr"; fail=1; }

"$bin" --targets 6 "$example" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || { echo "K beyond the task count: wrong exit status"; fail=1; }
grep -q 'usage: kaz-report' "$tmp/err" || { echo "K beyond the task count: no usage"; fail=1; }

"$bin" --targets 1 "$example" --li 0.4 >/dev/null 2>&1
[ $? -eq 2 ] || { echo "T below 0.5: wrong exit status"; fail=1; }

"$bin" --targets 1 "$tmp/missing.kaz" >/dev/null 2>&1
[ $? -eq 1 ] || { echo "missing file: wrong exit status"; fail=1; }

[ $fail -eq 0 ] && echo "kaz-report --targets binary: all checks passed"
exit $fail
