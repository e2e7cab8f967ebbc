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
fail=0
set +e  # each step reports its own failure
tests/cli/compare_builds.sh "under Wine" "$linux" wine "$build/kaz-report.exe" || fail=1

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
