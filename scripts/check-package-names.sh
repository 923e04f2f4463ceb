#!/usr/bin/env bash
# Checks that every package deps/debian-packages.txt would install exists in
# the archive of each release the list names, all sets alike, so that a
# package renamed or dropped by a release shows here in seconds rather than
# in the middle of a set-up there. Uses a private sources list and lists
# directory per release; the machine's own apt set-up is left as it was.
set -euo pipefail
cd "$(dirname "$0")/.."

list=deps/debian-packages.txt
source scripts/lib/private-apt.sh
mirror=$(debian_mirror)
[[ -n $mirror ]] || { echo "check-package-names: no Debian archive in this machine's apt sources" >&2; exit 1; }

status=0
for release in $(sed 's/#.*//' "$list" | awk 'NF >= 3 { print $3 }' | sort -u); do
    private_apt "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main"
    apt-get "${private_apt_options[@]}" -qq update
    mapfile -t packages < <(sed 's/#.*//' "$list" | awk -v release="$release" \
        'NF >= 2 && (NF == 2 || $3 == release) { print $2 }')
    # A name no package has, or only a virtual one, has no candidate.
    missing=$(apt-cache "${private_apt_options[@]}" policy "${packages[@]}" | awk '
        /^[^ ]/ { name = $1; sub(/:$/, "", name) }
        /^  Candidate:/ { if ($2 != "(none)") found[name] = 1 }
        END { for (n in found) print n }' | sort | comm -13 - <(printf '%s\n' "${packages[@]}" | sort))
    if [[ -n $missing ]]; then
        echo "check-package-names: not in $release:" $missing >&2
        status=1
    else
        echo "All ${#packages[@]} packages of the list are in $release"
    fi
    rm -rf "$private_apt_dir"
done
exit "$status"
