#!/usr/bin/env bash
# Installs and builds what running needs, then starts Chorely.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
exec build/chorely
