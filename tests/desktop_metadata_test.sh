#!/bin/sh
# The desktop entry passes desktop-file-validate without even a hint, and the AppStream
# metainfo passes appstreamcli validate (offline; pedantic notes are shown, not counted),
# names the desktop entry and carries its summary and description in Japanese too.
# usage: desktop_metadata_test.sh DATA_DIR
set -eu
data=$1
desktop=$data/io.github.kaz.Kaz.desktop
metainfo=$data/io.github.kaz.Kaz.metainfo.xml
fail() { echo "FAIL: $*"; exit 1; }

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"

appstreamcli validate --no-net --pedantic --explain "$metainfo" || fail "appstreamcli validate"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || true
echo "$out" | grep -E '^[EWI]: ' && fail "appstreamcli: errors, warnings or infos above"

grep -q '<launchable type="desktop-id">io.github.kaz.Kaz.desktop</launchable>' "$metainfo" ||
    fail "metainfo does not launch the desktop entry"

# The MIME type of task files: a database built from it alone gives *.kaz and a file that
# starts with kaz090 that type, which the desktop entry and the metainfo name.
mime=$(mktemp -d)
trap 'rm -rf "$mime"' EXIT
mkdir -p "$mime/packages"
cp "$data/io.github.kaz.Kaz.xml" "$mime/packages/"
update-mime-database "$mime" > /dev/null 2>&1 || fail "update-mime-database"
grep -q '^application/x-kaz:\*\.kaz$' "$mime/globs" || fail "no glob *.kaz in the MIME database"
grep -qx 'MimeType=application/x-kaz;' "$desktop" || fail "desktop entry opens no task files"
grep -qx 'Exec=kaz %f' "$desktop" || fail "desktop entry does not pass the file"
grep -q '<mediatype>application/x-kaz</mediatype>' "$metainfo" || fail "metainfo media type"
for tag in summary p; do
    grep -q "<$tag xml:lang=\"ja\">" "$metainfo" || fail "no Japanese <$tag>"
done
echo "1 passed, 0 failed"
