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

source scripts/lib/private-apt.sh
mirror=$(debian_mirror)
[[ -n $mirror ]] || { echo "fetch-toolkit: no Debian archive in this machine's apt sources" >&2; exit 1; }
# One source line per suite the pins name; the keyring knows every release's key.
mapfile -t suites < <(for pin_file in "${wanted[@]}"; do pin "$pin_file" suite; done | sort -u)
lines=("${suites[@]/#/deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror }")
private_apt "${lines[@]/%/ main}"
private=("${private_apt_options[@]}")
download=$private_apt_dir/download
mkdir -p "$download"
apt-get "${private[@]}" -qq update

for pin_file in "${wanted[@]}"; do
    package=$(pin "$pin_file" package)
    version=$(pin "$pin_file" version)
    dsc_sha256=$(pin "$pin_file" dsc-sha256)
    target=.deps/$package-${version%-*}
    echo "Fetching source: $package $version from $(pin "$pin_file" suite)"
    (cd "$download" && apt-get "${private[@]}" -qq source --download-only "$package=$version" >/dev/null)
    dsc=$download/${package}_$version.dsc
    echo "$dsc_sha256  $dsc" | sha256sum --quiet -c - || {
        echo "fetch-toolkit: $(basename "$dsc") does not match its pinned checksum in $pin_file" >&2
        exit 1
    }
    rm -rf "$target"
    mkdir -p .deps
    # Its warning that no developer's key is at hand to check the signature
    # is noise here: the pinned checksum has vouched for the .dsc already.
    dpkg-source -q -x --no-copy "$dsc" "$target" 2>"$private_apt_dir/unpack.log" || {
        cat "$private_apt_dir/unpack.log" >&2
        echo "fetch-toolkit: could not unpack $(basename "$dsc")" >&2
        exit 1
    }
    echo "$dsc_sha256" >"$target/.dsc-sha256"
done
