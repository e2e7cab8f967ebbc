#!/usr/bin/env bash
# Builds the WebAssembly edition (scripts/build-web.sh) and tests it under Node: the core and
# command-line tests and the kaz-report shell tests by ctest (Node as the emulator), then
# kaz-report's output in every mode compared byte for byte, exit codes included, with the Linux
# build's; then the page in headless Chromium from disk, against the Linux kaz-report
# (tests/web/page_test.py; its screenshots and printout go to build-web/page-test/).
# Everything lives in build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs  # Emscripten's tools load Debian's acorn
started=$(date +%s)
phase() { echo "== $1 (at $(($(date +%s) - started)) s)"; }

phase "build: GoogleTest, CLI11 and nlohmann-json for WebAssembly, the core, kaz-report, the page"
scripts/build-web.sh
built=$(date +%s)

phase "tests under Node"
ctest --preset web

phase "kaz-report under Node and on Linux, byte for byte"
# The Linux build the test command has made (or makes here): kaz-report and kaz.
cmake --preset default >/dev/null
cmake --build --preset default --target kaz-report kaz
fail=0
tests/cli/compare_builds.sh "under Node" build/cli/kaz-report node build-web/node/kaz-report.js || fail=1

phase "the page in headless Chromium (file://), beside the Linux kaz-report and kaz --pdf"
# Debian's Selenium belongs to Debian's Python.
/usr/bin/python3 tests/web/page_test.py build-web/site build/cli/kaz-report build/app/kaz examples \
    build-web/page-test ||
    fail=1
finished=$(date +%s)
echo "build $((built - started)) s, Node tests and comparisons $((finished - built)) s"
exit $fail
