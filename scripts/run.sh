#!/usr/bin/env bash
# Sets everything up, then starts Chorely.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/chorely
