#!/usr/bin/env bash
# Fetches and unpacks the toolkit's Debian source package, pinned by
# deps/imgui-source.txt, into .deps/. Uses a private sources list and lists
# directory, so the machine's own apt set-up is left as it was. Quick when
# the pinned version is already unpacked.
set -euo pipefail
cd "$(dirname "$0")/.."

pin() { awk -v key="$1" '$1 == key { print $2 }' deps/imgui-source.txt; }
package=$(pin package)
version=$(pin version)
suite=$(pin suite)
dsc_sha256=$(pin dsc-sha256)
upstream=${version%-*}
target=.deps/$package-$upstream
stamp=$target/.dsc-sha256

if [[ -f $stamp && "$(cat "$stamp")" == "$dsc_sha256" ]]; then
    exit 0
fi

# The Debian archive this machine already uses, whatever mirror that is: from
# deb822 .sources files or one-line .list files, whichever it has.
debian_mirror() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] && sed -n 's/^URIs: *//p' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] && awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; break } }' "$file"
    done
    return 0
}
mirror=$(debian_mirror | grep -v -- '-security' | head -1 || true)
[[ -n $mirror ]] || { echo "fetch-toolkit: no Debian archive in this machine's apt sources" >&2; exit 1; }

apt_dir=$(mktemp -d)
trap 'rm -rf "$apt_dir"' EXIT
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/download"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$apt_dir/sources.list"
# Root's downloads otherwise go through the _apt user, who cannot write here.
private=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)

echo "Fetching the toolkit's source: $package $version from $suite"
apt-get "${private[@]}" -qq update
(cd "$apt_dir/download" && apt-get "${private[@]}" -qq source --download-only "$package=$version" >/dev/null)
dsc=$apt_dir/download/${package}_$version.dsc
echo "$dsc_sha256  $dsc" | sha256sum --quiet -c - || {
    echo "fetch-toolkit: $(basename "$dsc") does not match its pinned checksum" >&2
    exit 1
}
rm -rf "$target"
mkdir -p .deps
dpkg-source -q -x "$dsc" "$target" 2>/dev/null
echo "$dsc_sha256" >"$stamp"
