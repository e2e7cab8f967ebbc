#!/usr/bin/env bash
# Cross-builds the Qt-free part of KAZ for 64-bit Windows (MinGW-w64) and tests it under Wine:
# the core and kaz-report tests by ctest (Wine as the cross-compiling emulator), then
# kaz-report's output in every mode compared byte for byte with the Linux build's.
# Everything lives in build-windows/: GoogleTest for MinGW, the build, a private Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows

build=$PWD/build-windows
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
export WINEPATH='Z:\usr\lib\gcc\x86_64-w64-mingw32\12-posix;Z:\usr\x86_64-w64-mingw32\lib'
unset DISPLAY  # console programs only
started=$(date +%s)
phase() { echo "== $1 (at $(($(date +%s) - started)) s)"; }

phase "GoogleTest for MinGW"
if [ ! -f "$build/googletest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$build/googletest"
    cmake --build "$build/googletest-build" -j 2
    cmake --install "$build/googletest-build" >/dev/null
fi

phase "CLI11 for MinGW"
# Header-only, so the build machine's copy serves; staged apart, since its package config
# points at /usr/include, whose other headers must stay out of a Windows build.
if [ ! -f "$build/cli11/share/cmake/CLI11/CLI11Config.cmake" ]; then
    mkdir -p "$build/cli11/include" "$build/cli11/share/cmake"
    cp -r /usr/include/CLI "$build/cli11/include/"
    cp -r /usr/share/cmake/CLI11 "$build/cli11/share/cmake/"
fi

phase "KAZ core and kaz-report for Windows"
cmake --preset windows-core
cmake --build --preset windows-core
built=$(date +%s)

phase "Wine prefix"
mkdir -p "$WINEPREFIX"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
wineserver -w  # until the set-up's server has gone
wineserver -p  # one server for every test program
trap 'wineserver -k || true' EXIT
wine cmd.exe /c exit  # the first start brings up Wine's services

phase "tests under Wine"
ctest --preset windows-core

phase "kaz-report under Wine and on Linux, byte for byte"
cmake --preset core >/dev/null
cmake --build --preset core --target kaz-report
linux=build-core/cli/kaz-report
windows=$build/cli/kaz-report.exe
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
set -e
finished=$(date +%s)
echo "cross build $((built - started)) s, Wine tests and comparison $((finished - built)) s"
exit $fail
