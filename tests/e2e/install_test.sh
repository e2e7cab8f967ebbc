#!/bin/sh
# `cmake --install` lays out the program, its CP932 readme beside it, the command in bin,
# the desktop entry, the icon, the AppStream metainfo and the MIME type of task files.
# usage: install_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
root=$2/root
rm -rf "$root"
cmake --install "$build" --prefix "$root" --component Unspecified > /dev/null
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$root/libexec/kaz/kaz" ] || fail "libexec/kaz/kaz missing"
[ -L "$root/bin/kaz" ] || fail "bin/kaz is not a link"
[ "$(readlink -f "$root/bin/kaz")" = "$(readlink -f "$root/libexec/kaz/kaz")" ] || fail "bin/kaz points elsewhere"
cmp -s "$root/libexec/kaz/readme.txt" "$build/app/readme.txt" || fail "readme.txt not beside the program"
desktop=$root/share/applications/io.github.kaz.Kaz.desktop
grep -qx 'Exec=kaz %f' "$desktop" || fail "desktop entry"
grep -qx 'MimeType=application/x-kaz;' "$desktop" || fail "desktop entry's MIME type"
cmp -s "$root/share/mime/packages/io.github.kaz.Kaz.xml" "$(dirname "$0")/../../data/io.github.kaz.Kaz.xml" ||
    fail "MIME type not installed"
grep -qx 'Icon=io.github.kaz.Kaz' "$desktop" || fail "desktop icon name"
[ -s "$root/share/icons/hicolor/scalable/apps/io.github.kaz.Kaz.svg" ] || fail "icon missing"
metainfo=share/metainfo/io.github.kaz.Kaz.metainfo.xml
cmp -s "$root/$metainfo" "$(dirname "$0")/../../data/${metainfo##*/}" || fail "metainfo not installed"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$desktop"; fi
echo "1 passed, 0 failed"
