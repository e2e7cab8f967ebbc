#!/bin/sh
# usage: kaz_report_binary.sh KAZ_REPORT EXAMPLE_FILE EXPECTED_MULTI_REPORT
set -u
bin=$1 example=$2 expected=$3
fail=0
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

"$bin" --multi "$example" >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] || { echo "--multi exited non-zero"; fail=1; }
cmp -s "$tmp/out" "$expected" || { echo "--multi output differs:"; diff "$tmp/out" "$expected" | head -20; fail=1; }

# A file with a Japanese name (on Windows: read through the UTF-16 command line).
cp "$example" "$tmp/二作業の例.kaz"
"$bin" --multi "$tmp/二作業の例.kaz" >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] || { echo "--multi of a Japanese file name exited non-zero"; cat "$tmp/err"; fail=1; }
cmp -s "$tmp/out" "$expected" || { echo "--multi of a Japanese file name: output differs"; fail=1; }

printf 'KAZ090\r\n' >"$tmp/bad.kaz"
"$bin" --multi "$tmp/bad.kaz" >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] || { echo "format error: wrong exit status"; fail=1; }
grep -q '対応できない形式のファイルが指定されました' "$tmp/err" || { echo "format error: no message"; fail=1; }
grep -qx '行 1: 「kaz090」ではありません' "$tmp/err" || { echo "format error: no reason line"; fail=1; }

"$bin" --json "$tmp/missing.kaz" >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] || { echo "missing file: wrong exit status"; fail=1; }
grep -qx 'ファイルが見つかりません' "$tmp/err" || { echo "missing file: no reason line"; fail=1; }

"$bin" --single >/dev/null 2>&1
[ $? -eq 2 ] || { echo "bad arguments: wrong exit status"; fail=1; }

# Options after the file, and argument errors in the locale's language.
"$bin" "$example" --single 2 >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] && grep -q 'No.2' "$tmp/out" || { echo "option after the file: not taken"; fail=1; }
env -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 "$bin" --frobnicate "$example" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || { echo "Japanese locale: wrong exit status"; fail=1; }
grep -qx 'kaz-report: 知らない引数です: --frobnicate' "$tmp/err" && grep -q '^使い方: kaz-report' "$tmp/err" ||
    { echo "Japanese locale: errors not in Japanese"; cat "$tmp/err"; fail=1; }
LC_ALL=C LANG=ja_JP.UTF-8 "$bin" --frobnicate "$example" >/dev/null 2>"$tmp/err"
grep -q '^usage: kaz-report' "$tmp/err" || { echo "LC_ALL=C: usage not in English"; fail=1; }

[ $fail -eq 0 ] && echo "kaz-report binary: all checks passed"
exit $fail
