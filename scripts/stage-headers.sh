#!/usr/bin/env bash
# Stages a header-only library of the build machine (its headers and its CMake package) in a
# folder of its own, for a cross build: the package's config points at /usr/include, whose
# other headers must stay out of a Windows or WebAssembly build.
#   scripts/stage-headers.sh DEST INCLUDE_NAME CMAKE_NAME
# copies /usr/include/INCLUDE_NAME to DEST/include/ and /usr/share/cmake/CMAKE_NAME to
# DEST/share/cmake/, once.
set -euo pipefail
dest=$1 include=$2 package=$3
[ -f "$dest/share/cmake/$package/${package}Config.cmake" ] && exit 0
mkdir -p "$dest/include" "$dest/share/cmake"
cp -r "/usr/include/$include" "$dest/include/"
cp -r "/usr/share/cmake/$package" "$dest/share/cmake/"
