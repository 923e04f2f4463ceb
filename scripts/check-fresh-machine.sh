#!/usr/bin/env bash
# Runs the README's two quick-start commands the way a new user on a new
# machine would: in a freshly bootstrapped, minimal Debian 12 root, from a
# clean clone of HEAD, as root, with a bare environment. The test command must
# pass, and the run command must open the window. Uses the workplace's
# fresh-machine tool beside the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=../shared/tools/fresh-machine.sh
[[ -x $tool ]] || { echo "check-fresh-machine: no $tool beside the repository" >&2; exit 2; }
exec "$tool" './scripts/test.sh' 'window:./scripts/run.sh'
