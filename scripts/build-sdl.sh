#!/usr/bin/env bash
# Builds SDL 3, the window library, from the Debian source package that
# deps/sdl-source.txt pins, with only what a desktop window needs, and
# installs it into .deps/sdl3-<version>/install, where CMake finds it
# (cmake/sdl.cmake). Quick when that build is already installed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/fetch-toolkit.sh deps/sdl-source.txt

pin() { awk -v key="$1" '$1 == key { print $2 }' deps/sdl-source.txt; }
upstream=$(pin version)
upstream=${upstream%-*}
source=.deps/$(pin package)-$upstream
# The prefix is named for SDL's own version, not the repacked tarball's.
top=$PWD/.deps/sdl3-${upstream%+ds}
prefix=$top/install

# A shared library, which keeps its own names to itself: SDL's tray code
# holds variables named after GLib's functions, which a static SDL would
# lend the whole program. The program carries this one SDL, the one it was
# written and tested against (cmake/packaging.cmake). Left out: what a
# to-do list never uses (audio, cameras, SDL's renderer and GPU API, Vulkan,
# dialogs), the console's KMS/DRM and the offscreen driver, and SDL's own
# IBus client, since the program talks to the input methods itself.
# Joysticks stay built (SDL's core calls into them) but never start.
options=(
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_INSTALL_LIBDIR=lib
    -DSDL_SHARED=ON -DSDL_STATIC=OFF
    -DSDL_TEST_LIBRARY=OFF -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF
    -DSDL_AUDIO=OFF -DSDL_CAMERA=OFF -DSDL_GPU=OFF -DSDL_RENDER=OFF -DSDL_VULKAN=OFF -DSDL_KMSDRM=OFF
    -DSDL_OFFSCREEN=OFF -DSDL_IBUS=OFF -DSDL_LIBURING=OFF -DSDL_DIALOG=OFF
)
# The source's checksum and the options: either changed means building again.
stamp=$prefix/.built
built="$(cat "$source/.dsc-sha256") ${options[*]}"
if [[ -f $stamp && "$(cat "$stamp")" == "$built" ]]; then
    exit 0
fi

echo "Building SDL $upstream into $prefix (once; a few minutes)"
rm -rf "$top"
log=$top/build.log
mkdir -p "$top"
# Quiet unless it fails: then the end of the log says why.
if ! { cmake -S "$source" -B "$top/build" -G Ninja "${options[@]}" &&
    cmake --build "$top/build" &&
    cmake --install "$top/build"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "build-sdl: SDL did not build; the whole log is $log" >&2
    exit 1
fi
echo "$built" >"$stamp"
