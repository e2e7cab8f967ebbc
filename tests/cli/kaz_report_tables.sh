#!/bin/sh
# usage: kaz_report_tables.sh KAZ_REPORT EXAMPLE_FILE DATA_DIR
set -u
bin=$(realpath "$1") example=$2 data=$3
fail=0
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

"$bin" --csv "$example" >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] || { echo "--csv exited non-zero"; fail=1; }
cmp -s "$tmp/out" "$data/two-tasks.csv" || { echo "--csv output differs:"; diff "$tmp/out" "$data/two-tasks.csv" | head -20; fail=1; }
[ -s "$tmp/err" ] && { echo "--csv wrote to stderr"; fail=1; }

# File names as given, so run beside the fixtures.
(cd "$data" && "$bin" --summary seven-tasks.kaz missing-values.kaz bad-format.kaz short.kaz) >"$tmp/out" 2>"$tmp/err"
[ $? -eq 1 ] || { echo "--summary with rejected files: wrong exit status"; fail=1; }
cmp -s "$tmp/out" "$data/summary.csv" || { echo "--summary output differs:"; diff "$tmp/out" "$data/summary.csv" | head -20; fail=1; }
grep -q '^bad-format.kaz: 対応できない形式のファイルが指定されました$' "$tmp/err" || { echo "--summary: no message for the rejected file"; fail=1; }
grep -q '^bad-format.kaz: 行 1: 「kaz090」ではありません$' "$tmp/err" || { echo "--summary: no reason for the rejected file"; fail=1; }

(cd "$data" && "$bin" --summary seven-tasks.kaz missing-values.kaz) >/dev/null 2>&1
[ $? -eq 0 ] || { echo "--summary of good files: wrong exit status"; fail=1; }

"$bin" --csv "$data/short.kaz" >"$tmp/out" 2>/dev/null
[ $? -eq 1 ] || { echo "--csv of a rejected file: wrong exit status"; fail=1; }
[ -s "$tmp/out" ] && { echo "--csv of a rejected file printed a table"; fail=1; }

"$bin" --summary >/dev/null 2>&1
[ $? -eq 2 ] || { echo "--summary without files: wrong exit status"; fail=1; }

[ $fail -eq 0 ] && echo "kaz-report tables: all checks passed"
exit $fail
