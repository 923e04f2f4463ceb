#!/usr/bin/env bash
# Builds SDL 3, the window library, from the Debian source package that
# deps/sdl-source.txt pins, as a static library with only what a desktop
# window needs, and installs it into .deps/sdl3-<version>/install, where
# pkg-config finds it (lib/pkgconfig/sdl3.pc). Quick when that build is
# already installed.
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

# Static, so the program carries the one SDL it was written and tested
# against. Left out: what a to-do list never uses (audio, joysticks, sensors,
# cameras, SDL's renderer and GPU API, Vulkan, tray, dialogs), the console's
# KMS/DRM and the offscreen driver, and SDL's own IBus client, since the
# program talks to the input methods itself.
options=(
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON
    -DSDL_SHARED=OFF -DSDL_STATIC=ON
    -DSDL_TEST_LIBRARY=OFF -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
    -DSDL_CAMERA=OFF -DSDL_GPU=OFF -DSDL_RENDER=OFF -DSDL_VULKAN=OFF -DSDL_KMSDRM=OFF
    -DSDL_OFFSCREEN=OFF -DSDL_IBUS=OFF -DSDL_LIBURING=OFF -DSDL_POWER=OFF -DSDL_DIALOG=OFF
    -DSDL_LIBUDEV=OFF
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
