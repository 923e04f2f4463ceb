#!/usr/bin/env bash
# Debian's screen reader, Orca, against the real program on a private
# session bus, driven from the keyboard; Orca's debug log is kept at LOG.
# usage: orca_speaks.sh CHORELY LOG
set -euo pipefail
source "$(dirname "$0")/window_test.sh" chorely log -- "$@"
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/orca_speaks.py" "$chorely" "$log"
