#!/bin/sh
# kaz --pdf without a display: the whole job, one task, a rejected file and wrong arguments.
# usage: kaz_pdf_test.sh KAZ EXAMPLE_FILE WORK_DIR
set -eu
kaz=$1
example=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*"; exit 1; }

# No display of any kind, and no platform chosen from outside.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kaz" "$@"; }

expect() {  # expect STATUS ARGS...: runs kaz, keeps stderr in $work/err
    want=$1
    shift
    set +e
    run "$@" > "$work/out" 2> "$work/err"
    got=$?
    set -e
    [ "$got" -eq "$want" ] || fail "kaz $* exited $got, not $want: $(cat "$work/err")"
}

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
text() { pdftotext -layout "$1" - | sed 's/[[:space:]　]//g' | tr -d '\n'; }

# The whole job: summary, then tasks 1 and 2 (the rows 3 to 5 are cleared).
expect 0 --pdf "$work/job.pdf" "$example"
[ -s "$work/job.pdf" ] || fail "no PDF written"
n=$(pages "$work/job.pdf")
[ "$n" -ge 3 ] || fail "job has $n pages"
job=$(text "$work/job.pdf")
for want in '複数タスク解析（作業全体）' 'タスクNo.1' 'タスクNo.2' '棚入れ' '判定:許容範囲判定指数=0.89（CLI）' \
            "1/$n" "$n/$n" 'two-tasks.kaz'; do
    echo "$job" | grep -qF "$want" || fail "job PDF lacks $want"
done
pdffonts "$work/job.pdf" | grep -q '^IPAGothic .* yes ' || fail "IPAGothic not embedded"
# Charts are vector graphics: the file holds no pictures at all.
[ "$(pdfimages -list "$work/job.pdf" | tail -n +3 | wc -l)" -eq 0 ] || fail "pictures in the PDF"

# One task, options in another order.
expect 0 "$example" --task 2 --pdf "$work/task2.pdf"
task=$(text "$work/task2.pdf")
echo "$task" | grep -qF 'タスクNo.2棚入れ' || fail "task sheet lacks its heading"
echo "$task" | grep -qF '複数タスク解析（作業全体）' && fail "task sheet has the job summary"
[ "$(pages "$work/task2.pdf")" -lt "$n" ] || fail "task sheet as long as the job"

# The target LI: the one set in 改善目標 (the fourth line of KAZ.ini beside a program in a
# writable folder), unless --li gives one.
mkdir "$work/bin"
cp "$kaz" "$work/bin/kaz"
printf ' 1 \r\n\r\n\r\n 1.5 \r\n' > "$work/bin/KAZ.ini"
kaz="$work/bin/kaz"
expect 0 --pdf "$work/t1.pdf" "$example" --task 1
text "$work/t1.pdf" | grep -qF '改善目標（目標LI=1.50）' || fail "target of the settings not taken"
expect 0 --pdf "$work/t2.pdf" "$example" --task 1 --li 0.5
text "$work/t2.pdf" | grep -qF '改善目標（目標LI=0.50）' || fail "--li 0.5 not taken"

# The comparison: this file after, another before.
{ printf 'kaz090\r\n\r\n 2 \r\n\r\n 1 , 5 , 10 , 70 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n'
  printf '\r\n 1 , 10 , 12 , 25 , 75 , 25 , 75 , 0 , 0 , 2 , 8 , 1 , 2 \r\n'; } > "$work/before.kaz"
expect 0 --pdf "$work/cmp.pdf" "$example" --before "$work/before.kaz"
cmp=$(text "$work/cmp.pdf")
for want in '改善前後の比較' '改善前:before.kaz' '改善後:two-tasks.kaz' '判定:早急な改善が必要（限界を超えるタスクあり）' \
            '判定:許容範囲判定指数=0.89（CLI）' '移動元荷物水平位置H170cm→20cm' '用語と計算方法'; do
    echo "$cmp" | grep -qF "$want" || fail "comparison PDF lacks $want"
done
expect 1 --pdf "$work/bad.pdf" "$example" --before "$work/missing.kaz"
grep -qx 'ファイル名が正しく指定されていません' "$work/err" || fail "message: $(cat "$work/err")"
[ ! -e "$work/bad.pdf" ] || fail "comparison PDF written for a rejected file"

# Rejected files: status 1 and the loader's message, no PDF.
printf 'kaz091\r\n' > "$work/other.kaz"
expect 1 --pdf "$work/bad.pdf" "$work/other.kaz"
grep -qx '対応できない形式のファイルが指定されました' "$work/err" || fail "message: $(cat "$work/err")"
grep -qx '行 1: 「kaz090」ではありません' "$work/err" || fail "reason: $(cat "$work/err")"
[ ! -e "$work/bad.pdf" ] || fail "PDF written for a rejected file"
expect 1 --pdf "$work/bad.pdf" "$work/missing.kaz"
grep -qx 'ファイル名が正しく指定されていません' "$work/err" || fail "message: $(cat "$work/err")"
grep -qx 'ファイルが見つかりません' "$work/err" || fail "reason: $(cat "$work/err")"

# A value the windows would not take: used as they use it (missing), with a warning.
printf 'kaz090\r\n\r\n 1 \r\nbox\r\n 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 9 , 1 , 1 \r\n' > "$work/ld9.kaz"
expect 0 --pdf "$work/ld9.pdf" "$work/ld9.kaz"
grep -qx 'タスク 1 の LD 9 は範囲外です。未入力として扱います。' "$work/err" ||
    fail "no warning: $(cat "$work/err")"
[ -s "$work/ld9.pdf" ] || fail "no PDF for a file with a value out of range"

# Wrong arguments: status 2 and the usage.
for args in "--pdf" "--pdf $work/x.pdf" "--pdf $work/x.pdf $example --bogus" \
            "--pdf $work/x.pdf $example $example" "--pdf $work/x.pdf $example --task" \
            "--pdf $work/x.pdf $example --task 0" "--pdf $work/x.pdf $example --task 6" \
            "--pdf $work/x.pdf $example --task two" "--task 1 $example" \
            "--pdf $work/x.pdf $example --li 0.4" "--pdf $work/x.pdf $example --li 3.5" \
            "--pdf $work/x.pdf $example --li" "--pdf $work/x.pdf $example --before" \
            "--pdf $work/x.pdf $example --before $example --task 1"; do
    # shellcheck disable=SC2086
    expect 2 $args
    grep -q '^usage: kaz --pdf OUT.pdf FILE \[--task K\]' "$work/err" || fail "no usage for: $args"
done
[ ! -e "$work/x.pdf" ] || fail "PDF written for wrong arguments"

# An output that cannot be written: status 1, the file and the reason in the user's language
# (the first of LC_ALL, LC_MESSAGES and LANG that is set), nothing else said (no Qt warning,
# even without a runtime directory), no file left.
mkdir "$work/folder.pdf"
quiet() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$@"; }
while IFS='|' read -r out ja en; do
    for lang in ja en; do
        set +e
        if [ $lang = ja ]; then
            quiet -u LC_ALL LC_MESSAGES=ja_JP.UTF-8 "$kaz" --pdf "$out" "$example" \
                > "$work/out" 2> "$work/err"
        else
            quiet "$kaz" --pdf "$out" "$example" > "$work/out" 2> "$work/err"
        fi
        got=$?
        set -e
        [ "$got" -eq 1 ] || fail "kaz --pdf $out ($lang) exited $got"
        if [ $lang = ja ]; then
            want=$(printf 'kaz: PDF ファイルを書き込めません: %s\n%s' "$out" "$ja")
        else
            want="kaz: cannot write the PDF file $out: $en"
        fi
        [ "$(cat "$work/err")" = "$want" ] || fail "kaz --pdf $out ($lang) said: $(cat "$work/err")"
    done
done <<CASES
$work/none/x.pdf|フォルダが見つかりません|the folder does not exist
$work/folder.pdf|フォルダです|it is a folder
CASES
[ -z "$(ls -A "$work/folder.pdf")" ] || fail "something left in the folder: $(ls -A "$work/folder.pdf")"
[ ! -e "$work/none" ] || fail "a folder was made for the PDF"
if ls -A "$work" | grep -q 'kaz-tmp'; then fail "temporary file left: $(ls -A "$work")"; fi

# Help needs no display: kaz and kaz --pdf explained on the output, in the user's language;
# --help beside other arguments is an argument error.
expect 0 --help
grep -q '^usage: kaz \[FILE\]$' "$work/out" || fail "kaz --help: $(cat "$work/out")"
grep -q '^usage: kaz --pdf OUT.pdf FILE \[--task K\] \[--li T\]$' "$work/out" ||
    fail "kaz --help lacks --pdf: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "kaz --help said on the error output: $(cat "$work/err")"
expect 0 -h
grep -q '^usage: kaz \[FILE\]$' "$work/out" || fail "kaz -h: $(cat "$work/out")"
expect 2 --help "$example"
grep -q '^usage: kaz \[FILE\]$' "$work/err" || fail "kaz --help FILE: $(cat "$work/err")"
expect 2 --pdf "$work/x.pdf" "$example" --task 6
grep -qx 'kaz: there is no task 6 (the file has tasks 1 to 5)' "$work/err" ||
    fail "English --task error: $(cat "$work/err")"
ja() { quiet LC_ALL=ja_JP.UTF-8 "$kaz" "$@"; }
set +e
ja --help > "$work/out" 2> "$work/err"; help=$?
ja --pdf "$work/x.pdf" > /dev/null 2> "$work/err2"; usage=$?
ja --pdf "$work/x.pdf" "$example" --task 6 > /dev/null 2> "$work/err3"; task=$?
ja > /dev/null 2> "$work/err4"; plain=$?
set -e
[ $help -eq 0 ] && grep -q '^使い方: kaz \[FILE\]$' "$work/out" &&
    grep -q '^使い方: kaz --pdf OUT.pdf FILE \[--task K\] \[--li T\]$' "$work/out" ||
    fail "Japanese help ($help): $(cat "$work/out")"
[ $usage -eq 2 ] && grep -q '^使い方: kaz --pdf OUT.pdf FILE \[--task K\]' "$work/err2" ||
    fail "Japanese usage of --pdf ($usage): $(cat "$work/err2")"
[ $task -eq 2 ] && grep -qx 'kaz: タスク 6 はありません（このファイルのタスクは 1〜5）' "$work/err3" ||
    fail "Japanese --task error ($task): $(cat "$work/err3")"
[ $plain -eq 2 ] && grep -q '^kaz: ウィンドウを開く画面がありません' "$work/err4" ||
    fail "Japanese plain kaz ($plain): $(cat "$work/err4")"
[ ! -e "$work/x.pdf" ] || fail "PDF written for wrong arguments"

# A file that reads as CP932 and as UTF-8 (箱 in UTF-8) is read as CP932, and kaz says so.
printf 'kaz090\r\n\r\n 1 \r\n\347\256\261\r\n 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n' \
    > "$work/either.kaz"
expect 0 --pdf "$work/either.pdf" "$work/either.kaz"
note='このファイルは CP932 としても UTF-8 としても読めます。CP932 として読み込みました（UTF-8 として読ませるには先頭に BOM を付けてください）。'
[ "$(cat "$work/err")" = "$work/either.kaz: $note" ] || fail "note on the encoding: $(cat "$work/err")"

# Plain kaz still says it needs a display.
expect 2
grep -q 'no display' "$work/err" || fail "plain kaz: $(cat "$work/err")"
echo "kaz --pdf: all passed"
