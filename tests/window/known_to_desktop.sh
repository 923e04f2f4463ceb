#!/usr/bin/env bash
# The real binary on X11 is known to the desktop as the installed program:
# its WM_CLASS is the launcher's StartupWMClass, and it carries its icon
# (_NET_WM_ICON) at every size from 16 to 256 pixels. Where WAYLAND_DISPLAY
# names no compositor, it opens its window on X11 all the same; with neither,
# it says why in one line and exits 1.
# usage: known_to_desktop.sh CHORELY DESKTOP_FILE WM_CLOSE
set -euo pipefail
source "$(dirname "$0")/window_test.sh" chorely desktop_file wm_close -- "$@"

launcher_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[[ -n $launcher_class ]] || fail "the launcher names no StartupWMClass"

# A runtime folder with no compositor in it: Wayland is asked first and must
# give way to X11 without a word.
mkdir -m 700 "$workdir/runtime"
XDG_RUNTIME_DIR=$workdir/runtime WAYLAND_DISPLAY=wayland-nothing-here "$chorely" 2>"$workdir/stderr" &
pid=$!
window=$(wait_for_window Chorely) || fail "no X11 window with WAYLAND_DISPLAY naming nothing: $(cat "$workdir/stderr")"
[[ ! -s $workdir/stderr ]] || fail "the fall back to X11 was not quiet: $(cat "$workdir/stderr")"

wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == "WM_CLASS(STRING) = \"$launcher_class\", \"$launcher_class\"" ]] ||
    fail "$wm_class, the launcher says $launcher_class"
echo "$wm_class"

# _NET_WM_ICON: width, height, then that many pixels, for each size.
sizes=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | tr -d ' ' | tr ',' '\n' |
    awk 'skip > 0 { skip--; next } !w { w = $1; next } { print w "x" $1; skip = w * $1; w = 0 }' | tr '\n' ' ')
[[ $sizes == "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ]] || fail "_NET_WM_ICON holds: ${sizes:-nothing}"
echo "_NET_WM_ICON sizes: $sizes"

"$wm_close" "$window"
wait "$pid" || fail "exit status $? after closing the window"

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$workdir/runtime" WAYLAND_DISPLAY=wayland-nothing-here "$chorely" \
    2>"$workdir/stderr" || status=$?
[[ $status -eq 1 ]] || fail "exit status $status with neither Wayland nor X11, not 1"
[[ $(wc -l <"$workdir/stderr") -eq 1 ]] || fail "expected one line of error, got: $(cat "$workdir/stderr")"
grep -q "could not be opened" "$workdir/stderr" || fail "unclear error: $(cat "$workdir/stderr")"
echo "with neither: $(cat "$workdir/stderr")"
echo "PASS"
