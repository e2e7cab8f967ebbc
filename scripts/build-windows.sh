#!/usr/bin/env bash
# Cross-builds KAZ for 64-bit Windows (MinGW-w64) and packs the portable ZIP:
#   build-windows/kaz-<version>-windows-x64.zip
# unpacked anywhere and started as kaz.exe, without installation or administrator rights.
# Qt for MinGW comes from scripts/build-qt-mingw.sh (built once, kept outside the checkout);
# GoogleTest for MinGW from /usr/src/googletest; the rest lives in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows

build=$PWD/build-windows
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
mingw_runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
mingw_lib=/usr/x86_64-w64-mingw32/lib
export WINEPATH="Z:${mingw_runtime//\//\\};Z:${mingw_lib//\//\\}"
started=$(date +%s)
phase() { echo "== $1 (at $(($(date +%s) - started)) s)"; }

phase "Qt for MinGW"
KAZ_QT_MINGW=$(scripts/build-qt-mingw.sh | tail -n 1)
export KAZ_QT_MINGW
echo "$KAZ_QT_MINGW"

phase "GoogleTest for MinGW"
if [ ! -f "$build/googletest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$build/googletest" >/dev/null
    cmake --build "$build/googletest-build" -j 2 >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

phase "CLI11 for MinGW"
scripts/stage-headers.sh "$build/cli11" CLI CLI11

phase "Wine prefix"
# The readme is converted by a program of the build, which runs under Wine.
mkdir -p "$WINEPREFIX"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
wineserver -w

phase "KAZ for Windows"
cmake --preset windows >/dev/null
cmake --build --preset windows

phase "the ZIP"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=kaz-$version-windows-x64
stage=$build/package/$name
rm -rf "$build/package"
mkdir -p "$stage"/{platforms,styles,translations,fonts,licenses}
# Qt puts every Windows program at the top of the build folder, beside the DLLs it builds.
cp "$build/kaz.exe" "$build/kaz-report.exe" "$build/app/readme.txt" "$stage/"
cp examples/two-tasks.kaz "$stage/example.kaz"
for lib in Core Gui Widgets PrintSupport; do
    cp "$KAZ_QT_MINGW/bin/Qt6$lib.dll" "$stage/"
done
cp "$mingw_runtime/libstdc++-6.dll" "$mingw_runtime/libgcc_s_seh-1.dll" \
    "$mingw_lib/libwinpthread-1.dll" "$stage/"
# qwindows for the windows, qoffscreen for kaz --pdf, which needs no screen.
cp "$KAZ_QT_MINGW/plugins/platforms/qwindows.dll" "$KAZ_QT_MINGW/plugins/platforms/qoffscreen.dll" \
    "$stage/platforms/"
cp "$KAZ_QT_MINGW/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
    /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$stage/fonts/"
cp data/windows/qt.conf "$stage/"
# Licences: KAZ's notice, Qt (LGPL 3; Debian's record of every licence in its qt6-base
# source, whose place is named in qt6-base-source.txt), the IPA font, the MinGW runtime.
cp data/windows/licenses/* "$stage/licenses/"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/qt6-LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/qt6-GPL-3.txt"
cp /usr/share/doc/libqt6core6/copyright "$stage/licenses/qt6-base-copyright.txt"
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
cat >"$stage/licenses/qt6-base-source.txt" <<SOURCE
The Qt libraries and plugins in this folder were built from Debian's source package
qt6-base $qt_version (Qt 6.4.2 with Debian's patches), unchanged:
  apt-get source qt6-base=$qt_version
  https://snapshot.debian.org/package/qt6-base/$qt_version/
  https://deb.debian.org/debian/pool/main/q/qt6-base/
Qt's own source: https://download.qt.io/archive/qt/6.4/6.4.2/submodules/
How they were configured and built: scripts/build-qt-mingw.sh in KAZ's source.
SOURCE
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$stage/licenses/ipafont-copyright.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$stage/licenses/mingw-gcc-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64-winpthreads-copyright.txt"
x86_64-w64-mingw32-strip "$stage"/*.exe
zip=$build/$name.zip
rm -f "$zip"
(cd "$build/package" && cmake -E tar cf "$zip" --format=zip "$name")
phase "done"
echo "$zip ($(du -h "$zip" | cut -f1))"
