#!/bin/sh
# The printed header sheet: one A4 page with the title, the attribution line and the
# summary heading, the title starting 2 cm inside the printable area.
# usage: print_summary_test.sh PRINT_PROGRAM WORK_DIR
set -eu
program=$1
work=$2
mkdir -p "$work"
pdf=$work/summary.pdf
rm -f "$pdf"
"$program" "$pdf"

fail() { echo "FAIL: $*"; exit 1; }

info=$(pdfinfo "$pdf")
echo "$info" | grep -q '^Pages: *1$' || fail "not one page: $info"
echo "$info" | grep -Eq '^Page size: *595(\.[0-9]+)? x 84[12](\.[0-9]+)? pts \(A4\)' || fail "not A4 portrait: $info"

text=$(pdftotext -layout "$pdf" -)
for want in 'NIOSH荷物取り扱い式ソフト KAZ ver. 0.9' \
            '計算式: 改訂NIOSH持ち上げ式 (Waters TR ほか, Ergonomics 36(7), 1993)' \
            '【１】結果の要約'; do
    echo "$text" | grep -qF "$want" || fail "missing line: $want"
done

# 5 mm rim, 200 mm printable width taken as 170 mm: the origin lies 5 + 20 * 200 / 170 mm
# from the paper's left edge, i.e. 80.9 pt; the attribution starts 1000 twips further right.
pdftotext -bbox "$pdf" - > "$work/boxes.html"
x_of() { grep -F ">$1<" "$work/boxes.html" | head -n 1 | sed 's/.*xMin="\([0-9.]*\)".*/\1/'; }
title_x=$(x_of 'NIOSH荷物取り扱い式ソフト')
note_x=$(x_of '計算式:')
heading_x=$(x_of '【１】結果の要約')
awk -v t="$title_x" -v n="$note_x" -v h="$heading_x" 'BEGIN {
    ok = (t > 79 && t < 83) && (h > 79 && h < 83) && (n - t > 55 && n - t < 62)
    if (!ok) { printf "FAIL: left edges title %s, attribution %s, heading %s\n", t, n, h; exit 1 }
}'
echo "1 passed, 0 failed"
