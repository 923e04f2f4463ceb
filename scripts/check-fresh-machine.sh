#!/usr/bin/env bash
# Runs the README's two quick-start commands the way a new user on a new
# machine would: in a freshly bootstrapped, minimal Debian root (12, or
# FRESH_SUITE=trixie for 13), from a clean clone of HEAD, as root, with a
# bare environment. The test command must pass, and the run command must open
# the window. Other commands, in the tool's own form, may be given instead.
# Uses the workplace's fresh-machine tool beside the repository.
# usage: scripts/check-fresh-machine.sh [COMMAND...]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=../shared/tools/fresh-machine.sh
[[ -x $tool ]] || { echo "check-fresh-machine: no $tool beside the repository" >&2; exit 2; }
(($#)) || set -- './scripts/test.sh' 'window:./scripts/run.sh'
exec "$tool" "$@"
