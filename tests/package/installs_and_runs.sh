#!/usr/bin/env bash
# The installation and the Debian package: `cmake --install` lays down the
# binary, a valid menu entry, icon and AppStream metainfo; CPack packs exactly
# those files with the dependencies Debian must pull in; and the packaged
# binary, unpacked into a fresh root, opens its window and exits 0 when closed.
# The machine is left as it was: the package is unpacked, not installed.
# usage: installs_and_runs.sh BUILD_DIR CMAKE CPACK WM_CLOSE VERSION
set -euo pipefail
build=$1
cmake=$2
cpack=$3
wm_close=$4
version=$5
here=$(cd "$(dirname "$0")" && pwd)
app_id=org.chorely.Chorely
start=$EPOCHREALTIME

fail() {
    echo "FAIL: $*"
    exit 1
}

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

"$cmake" --install "$build" --prefix "$workdir/installed/usr" >/dev/null
"$cpack" --config "$build/CPackConfig.cmake" -B "$workdir/package" >/dev/null
deb=$workdir/package/chorely_${version}_amd64.deb
[[ -f "$deb" ]] || fail "no package named $(basename "$deb"): $(ls "$workdir/package")"

echo "== Package control"
dpkg-deb -f "$deb" Package Version Architecture Section Depends Recommends
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
root=$workdir/root
dpkg-deb -x "$deb" "$root"

# The libraries the packaged binary really links, as dpkg-shlibdeps works
# them out from it on this machine, whatever the build happened to find;
# the window library it carries in a folder of its own.
mkdir -p "$workdir/shlibs/debian"
touch "$workdir/shlibs/debian/control"
[[ -f $root/usr/lib/chorely/libSDL3.so.0 ]] || fail "the package does not carry the window library"
needed=$(cd "$workdir/shlibs" && dpkg-shlibdeps --ignore-missing-info -l"$root/usr/lib/chorely" -O "$root/usr/bin/chorely" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p' | tr ',|' '\n\n' | awk '{ print $1 }' | sort -u)
[[ -n "$needed" ]] || fail "dpkg-shlibdeps found no libraries in the packaged binary"
# The rest is what it cannot see: fonts found through fontconfig, and libGL
# and Mesa's software OpenGL, loaded by name.
for package in $needed fonts-dejavu-core fonts-symbola fonts-noto-color-emoji libgl1 libgl1-mesa-dri; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package"
done
# Every dependency must be a package this Debian release can provide.
apt-get install --simulate "$deb" >/dev/null || fail "apt cannot satisfy the dependencies"

diff <(cd "$workdir/installed" && find . -type f | sort) <(cd "$root" && find . -type f | sort) ||
    fail "the package and cmake --install hold different files"

echo "== Installed files"
share=$root/usr/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# Strict on every release. The developer is named as AppStream 1.0
# (Debian 13) has it, in <developer>, which 0.16 (Debian 12) does not know
# yet; and Chorely has no homepage to name, where a made-up one would be
# worse than none.
if [[ $(appstreamcli --version) =~ version:\ ([0-9]+) ]] && ((BASH_REMATCH[1] >= 1)); then
    overrides=(--override=url-homepage-missing=pedantic)
else
    overrides=(--override=unknown-tag=pedantic)
fi
appstreamcli validate --no-net --strict "${overrides[@]}" "$metainfo" || fail "appstreamcli validate"
# The menu finds the program and its icon by the names the entry gives.
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x "$root/usr/bin/$exec_name" ]] || fail "Exec=$exec_name is not an installed program"
icon=$share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$desktop").svg
[[ -f "$icon" ]] || fail "no icon at ${icon#"$root"}"
file --brief "$icon" | grep -q "SVG" || fail "the icon is not an SVG image: $(file --brief "$icon")"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

echo "== The packaged program"
"$here/../window/opens_and_closes.sh" "$root/usr/bin/chorely" "$wm_close"
awk -v start="$start" -v now="$EPOCHREALTIME" 'BEGIN { printf "installing, packing and running took %.1f s\n", now - start }'
