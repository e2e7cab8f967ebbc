#!/usr/bin/env bash
# Builds Qt (qtbase: Core, Gui, Widgets, PrintSupport, Test) for 64-bit Windows with MinGW-w64
# from Debian's own source package, the same version as the Linux Qt, once: the result is kept
# in a cache folder outside the checkout and reused while the version and these options match.
#   scripts/build-qt-mingw.sh        prints the install folder (its last line of output)
# KAZ_WINDOWS_CACHE chooses the cache folder (default ~/.cache/kaz-windows).
# Debian's Qt tools (moc, rcc, uic) serve as the host tools; about half an hour on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${KAZ_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kaz-windows}
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
# The options below are part of what is cached: change this mark when changing them.
recipe=3
prefix=$cache/qt-$version-mingw64-$recipe
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-build
# A build stopped half way (a closed terminal, a killed job) goes on where it stopped.
if [ "$(cat "$work/recipe" 2>/dev/null)" = "$version-$recipe" ] && [ -f "$work/build/build.ninja" ]; then
    resume=1
else
    resume=0
    rm -rf "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
fi

if [ "$resume" = 0 ]; then
    # A private source list: the machine's own apt configuration stays untouched.
    # The suite is the one the Linux Qt came from (bookworm or its updates).
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$work/apt/sources.list"
    echo "deb-src http://deb.debian.org/debian bookworm-updates main" >>"$work/apt/sources.list"
    echo "deb-src http://deb.debian.org/debian-security bookworm-security main" >>"$work/apt/sources.list"
    apt_private=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::Archives="$work/apt/archives"
        -o APT::Sandbox::User=root)
    apt-get "${apt_private[@]}" update >/dev/null
    (cd "$work" && apt-get "${apt_private[@]}" source --download-only "qt6-base=$version" >/dev/null)
    (cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc src >/dev/null)

    # Debian's patches are applied by dpkg-source; they do not touch the Windows code.
    # No OpenGL (software rendering is all KAZ needs), no tablet events (Debian removed the
    # wintab header from its source), none of the modules, image formats or the Direct2D
    # platform KAZ does not use: each is minutes of a fresh machine's build. DirectWrite goes
    # with Direct2D (Qt builds its font engine only with both); KAZ draws with FreeType.
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR= \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DINPUT_opengl=no -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_vulkan=OFF -DFEATURE_sql_odbc=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF \
        >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log"; exit 1; }
    echo "$version-$recipe" >"$work/recipe"
fi
cmake --build "$work/build" -j "${KAZ_JOBS:-2}" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B 2 -A 12 'error' "$work/build.log" || tail -n 60 "$work/build.log"; exit 1; }
cmake --install "$work/build" >/dev/null
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
