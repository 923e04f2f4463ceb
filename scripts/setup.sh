#!/usr/bin/env bash
# Installs what is missing of a set of deps/debian-packages.txt, fetches the
# toolkit's source package, builds SDL 3 into .deps/, then configures and
# builds Chorely in build/. Quick when everything is already there.
# usage: scripts/setup.sh run|test|package
#   run      what building and running the program needs; builds the program
#   test     that, and the tests, benchmarks, fuzzing and packaging; builds all
#   package  what building the program and its Debian package needs
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case $mode in
run) sets=(run) ;;
test) sets=(run test package) ;;
package) sets=(run package) ;;
*)
    echo "usage: scripts/setup.sh run|test|package" >&2
    exit 2
    ;;
esac

list=deps/debian-packages.txt
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# A release the list does not know would quietly go without the packages
# named per release, and fail much later, far from the cause.
if ! awk -v release="$release" 'NF >= 3 && $3 == release { found = 1 } END { exit !found }' \
    <(sed 's/#.*//' "$list"); then
    echo "setup: $list names no packages for this release (${release:-no VERSION_CODENAME in /etc/os-release});" \
        "Chorely is set up on Debian 12 (bookworm) and 13 (trixie)" >&2
    exit 1
fi
mapfile -t packages < <(sed 's/#.*//' "$list" | awk -v sets=" ${sets[*]} " -v release="$release" \
    'NF >= 2 && index(sets, " " $1 " ") && (NF == 2 || $3 == release) { print $2 }')
missing=()
for package in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

scripts/fetch-toolkit.sh deps/imgui-source.txt
scripts/build-sdl.sh

# The tests and benchmarks need packages of the test set, so a build for
# running alone leaves them out; once they are in, running builds only the
# program.
cached() { sed -n "s/^$1:BOOL=//p" build/CMakeCache.txt 2>/dev/null; }
if [[ $mode == test ]]; then
    if [[ "$(cached CHORELY_TESTS)" != ON || "$(cached CHORELY_BENCHMARKS)" != ON ]]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCHORELY_TESTS=ON -DCHORELY_BENCHMARKS=ON >/dev/null
    fi
    cmake --build build
else
    if [[ ! -f build/CMakeCache.txt ]]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCHORELY_TESTS=OFF -DCHORELY_BENCHMARKS=OFF >/dev/null
    fi
    if [[ $mode == run ]]; then
        cmake --build build --target chorely
    else
        cmake --build build
    fi
fi
