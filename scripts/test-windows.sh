#!/usr/bin/env bash
# Cross-builds KAZ for 64-bit Windows (MinGW-w64, scripts/build-windows.sh) and tests it under
# Wine: the core and kaz-report tests by ctest (Wine as the cross-compiling emulator),
# kaz-report's output in every mode compared byte for byte with the Linux build's, and its
# text on a console (a Japanese one, code page 932), then kaz.exe from the ZIP under Xvfb
# against the Linux kaz (windows, a load and a save under a Japanese name, kaz --pdf).
# Everything lives in build-windows/ and the Qt cache.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows

build=$PWD/build-windows
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
export WINEPATH='Z:\usr\lib\gcc\x86_64-w64-mingw32\12-posix;Z:\usr\x86_64-w64-mingw32\lib'
unset DISPLAY  # console programs, until kaz.exe gets its own X server
started=$(date +%s)
phase() { echo "== $1 (at $(($(date +%s) - started)) s)"; }

phase "build: Qt for MinGW (cached), KAZ, the ZIP"
scripts/build-windows.sh
built=$(date +%s)

phase "Wine prefix"
mkdir -p "$WINEPREFIX"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
wineserver -w  # until the set-up's server has gone
wineserver -p  # one server for every test program
trap 'wineserver -k || true' EXIT
wine cmd.exe /c exit  # the first start brings up Wine's services

phase "tests under Wine"
ctest --preset windows

phase "kaz-report under Wine and on Linux, byte for byte"
# The Linux build the test command has made (or makes here): kaz-report and kaz.
cmake --preset default >/dev/null
cmake --build --preset default --target kaz-report kaz
linux=build/cli/kaz-report
windows=$build/kaz-report.exe
example=examples/two-tasks.kaz
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"; wineserver -k || true' EXIT
cp "$example" "$tmp/二作業の例.kaz"
fail=0
set +e  # the exit codes are compared
while read -r mode; do
    # shellcheck disable=SC2086  # the mode is split into its arguments
    "$linux" $mode >"$tmp/linux.out" 2>"$tmp/linux.err"; linux_rc=$?
    wine "$windows" $mode >"$tmp/wine.out" 2>"$tmp/wine.err"; wine_rc=$?
    if [ $linux_rc -ne $wine_rc ] || ! cmp -s "$tmp/linux.out" "$tmp/wine.out" ||
        ! cmp -s "$tmp/linux.err" "$tmp/wine.err"; then
        echo "differs: kaz-report $mode (exit $linux_rc on Linux, $wine_rc under Wine)"
        fail=1
    else
        echo "same: kaz-report $mode ($(wc -c <"$tmp/linux.out") bytes, exit $linux_rc)"
    fi
done <<MODES
--multi $example
--single 1 $example
--single 2 $example
--json $example
--targets 1 $example
--targets 2 $example --li 0.5
--csv $example
--summary $example tests/cli/data/seven-tasks.kaz tests/cli/data/bad-format.kaz
--compare $example tests/cli/data/compare-after.kaz
--compare --json $example tests/cli/data/compare-after.kaz --li 0.8
--multi $tmp/二作業の例.kaz
--summary $tmp/二作業の例.kaz
--json $tmp/存在しない.kaz
--single
MODES

phase "kaz-report.exe from the ZIP on a console under Wine, beside the Linux kaz-report"
python3 tests/windows/kaz_report_console_test.py "$linux" "$build"/package/kaz-*-windows-x64/kaz-report.exe ||
    fail=1

phase "kaz.exe from the ZIP under Wine and Xvfb, beside the Linux kaz"
# The console programs' server has no display: the test stops it and starts one under Xvfb.
runtime=$(mktemp -d)
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 1280x1024x24" \
    python3 tests/windows/kaz_exe_test.py "$build"/kaz-*-windows-x64.zip build/app/kaz || fail=1
rm -rf "$runtime"
set -e
finished=$(date +%s)
echo "build $((built - started)) s, Wine tests and comparisons $((finished - built)) s"
exit $fail
