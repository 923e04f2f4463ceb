#!/usr/bin/env bash
# Builds the Debian package in build/ and installs it with apt, which pulls in
# whatever it depends on. Chorely then starts from the desktop's menu.
# Run as root on Debian 12 or 13.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package

(cd build && cpack -G DEB)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/CPackConfig.cmake)
apt-get install -y "./build/chorely_${version}_amd64.deb"
