#!/bin/sh
# `cpack -G DEB` makes a package holding exactly the program with its readme, the command
# link, kaz-report, the desktop entry, the icon, the metainfo and the MIME type of task
# files, and declares what they need.
# usage: deb_package_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2/deb
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
set -- "$work"/kaz_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single kaz_*.deb in $work"
deb=$1
echo "package: ${deb##*/}"

# Regular files and links, with a link's target; directories are left out.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
    sort > "$work/files"
cat > "$work/expected" << 'LIST'
./usr/bin/kaz -> ../libexec/kaz/kaz
./usr/bin/kaz-report
./usr/libexec/kaz/kaz
./usr/libexec/kaz/readme.txt
./usr/share/applications/io.github.kaz.Kaz.desktop
./usr/share/icons/hicolor/scalable/apps/io.github.kaz.Kaz.svg
./usr/share/metainfo/io.github.kaz.Kaz.metainfo.xml
./usr/share/mime/packages/io.github.kaz.Kaz.xml
LIST
diff -u "$work/expected" "$work/files" || fail "file list (expected left, package right)"

field() { dpkg-deb -f "$deb" "$1"; }
echo "Depends: $(field Depends)"
echo "Recommends: $(field Recommends)"
[ "$(field Package)" = kaz ] || fail "package name"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
    fonts-ipafont-gothic; do
    field Depends | tr ',' '\n' | grep -q "^ *$dep\( \|$\)" || fail "Depends lacks $dep"
done
field Recommends | tr ',' '\n' | grep -q "^ *qt6-translations-l10n$" || fail "Recommends"

# The packed files are the built ones: the CP932 readme byte for byte, a program that runs.
dpkg-deb -x "$deb" "$work/root"
cmp -s "$work/root/usr/libexec/kaz/readme.txt" "$build/app/readme.txt" || fail "readme.txt differs"
"$work/root/usr/bin/kaz-report" --multi "$(dirname "$0")/../../examples/two-tasks.kaz" > /dev/null ||
    fail "the packed kaz-report does not run"
echo "1 passed, 0 failed"
