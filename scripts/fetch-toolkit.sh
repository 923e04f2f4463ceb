#!/usr/bin/env bash
# Fetches and unpacks the Debian source packages we build ourselves, each
# pinned by a file of deps/ (package, version, suite, the .dsc's SHA-256),
# into .deps/<package>-<upstream version>. Uses a private sources list and
# lists directory, so the machine's own apt set-up is left as it was. Quick
# when the pinned versions are already unpacked.
# usage: scripts/fetch-toolkit.sh [PIN_FILE...]   (default: deps/*-source.txt)
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# == 0)); then
    set -- deps/*-source.txt
fi

pin() { awk -v key="$2" '$1 == key { print $2 }' "$1"; }
wanted=()
for pin_file in "$@"; do
    [[ -f $pin_file ]] || { echo "fetch-toolkit: no pin file $pin_file" >&2; exit 1; }
    version=$(pin "$pin_file" version)
    stamp=.deps/$(pin "$pin_file" package)-${version%-*}/.dsc-sha256
    if [[ ! -f $stamp || "$(cat "$stamp")" != "$(pin "$pin_file" dsc-sha256)" ]]; then
        wanted+=("$pin_file")
    fi
done
((${#wanted[@]})) || exit 0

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
# One source line per suite the pins name; the keyring knows every release's key.
for pin_file in "${wanted[@]}"; do pin "$pin_file" suite; done | sort -u | while read -r suite; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
done >"$apt_dir/sources.list"
# Root's downloads otherwise go through the _apt user, who cannot write here.
private=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)
apt-get "${private[@]}" -qq update

for pin_file in "${wanted[@]}"; do
    package=$(pin "$pin_file" package)
    version=$(pin "$pin_file" version)
    dsc_sha256=$(pin "$pin_file" dsc-sha256)
    target=.deps/$package-${version%-*}
    echo "Fetching source: $package $version from $(pin "$pin_file" suite)"
    (cd "$apt_dir/download" && apt-get "${private[@]}" -qq source --download-only "$package=$version" >/dev/null)
    dsc=$apt_dir/download/${package}_$version.dsc
    echo "$dsc_sha256  $dsc" | sha256sum --quiet -c - || {
        echo "fetch-toolkit: $(basename "$dsc") does not match its pinned checksum in $pin_file" >&2
        exit 1
    }
    rm -rf "$target"
    mkdir -p .deps
    # Its warning that no developer's key is at hand to check the signature
    # is noise here: the pinned checksum has vouched for the .dsc already.
    dpkg-source -q -x --no-copy "$dsc" "$target" 2>"$apt_dir/unpack.log" || {
        cat "$apt_dir/unpack.log" >&2
        echo "fetch-toolkit: could not unpack $(basename "$dsc")" >&2
        exit 1
    }
    echo "$dsc_sha256" >"$target/.dsc-sha256"
done
