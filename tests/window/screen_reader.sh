#!/usr/bin/env bash
# The real program found and used through the accessibility bus alone, by
# the system's AT-SPI client library, on a private session bus.
# usage: screen_reader.sh CHORELY
set -euo pipefail
source "$(dirname "$0")/window_test.sh" chorely -- "$@"
# The bus launcher finds its configuration through XDG paths; the client
# needs no more than DISPLAY and the session bus.
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$chorely"
