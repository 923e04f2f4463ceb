#!/usr/bin/env bash
# Chorely's controls are sized as GTK 4 sizes its own under the same desktop
# settings. For GTK's default font, DejaVu Serif 13 and 144 dpi, each handed
# out over XSETTINGS as an X11 desktop does, GTK's form in GTK's own theme
# (gtk_form.py) and Chorely are measured on the same display: the Show done
# button's width and height must be within 10 % of GTK's, and the list's
# row pitch within 15 %. Chorely is measured where it tells assistive
# technology its controls are (chorely_extents.py), with two tasks typed.
# Every figure of every case is printed before the verdict.
# Runs on a private session bus that starts the accessibility bus and no
# other service (no settings portal: the settings come from XSETTINGS
# alone), with a fresh home (no GTK settings file of the caller's).
# usage: sized_like_gtk.sh CHORELY [SCREENSHOT_FOLDER]
#   SCREENSHOT_FOLDER, if given, receives each case's two windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

bare_bus_services=(org.a11y.Bus)
source "$here/bare_bus.sh" "$@"

source "$here/window_test.sh" --form chorely -- "$@"
source "$here/xsettings.sh"
shots=${2:-}
[[ -z $shots ]] || mkdir -p "$shots"
gtk_pid=
pid=
at_exit '[[ -z $gtk_pid ]] || kill $gtk_pid'
at_exit '[[ -z $pid ]] || kill $pid'

# The value of figure $1 in the figures $2 ("NAME VALUE..." lines), or its
# field $3 (1 for the first value).
figure() {
    awk -v name="$1" -v field="${3:-1}" '$1 == name { print $(field + 1); exit }' <<<"$2"
}

# GTK's figures under the settings now served, into $workdir/gtk.txt, and
# its window's picture. GTK may take the settings after its first frame; the
# figures are those it measures in the served font at the served density.
measure_gtk() {
    local font=${xsettings[Gtk/FontName]:-'"Sans 10"'} dpi=$((${xsettings[Xft/DPI]:-$((96 * 1024))} / 1024))
    font=${font//\"/}
    /usr/bin/python3 "$here/gtk_form.py" --stay >"$workdir/gtk.out" 2>"$workdir/gtk.err" &
    gtk_pid=$!
    wait_until "GTK's form to be measured in $font at $dpi dpi" gtk_measured "$font" "$dpi" >"$workdir/gtk.txt" ||
        fail "GTK's form was never measured in $font at $dpi dpi: $(cat "$workdir/gtk.out" "$workdir/gtk.err")"
    [[ -z $shots ]] || import -window "$(wait_for_window "GTK form")" "$shots/$1-gtk.png"
    kill "$gtk_pid"
    wait "$gtk_pid" 2>/dev/null || true
    gtk_pid=
}

# The last figures GTK's form printed, if taken in the font $1 at $2 dpi.
gtk_measured() {
    awk '/^measured$/ { last = set; set = ""; next } { set = set $0 "\n" } END { printf "%s", last }' \
        "$workdir/gtk.out" >"$workdir/gtk.last"
    grep -qxF "font $1" "$workdir/gtk.last" && grep -qxF "dpi $2" "$workdir/gtk.last" && cat "$workdir/gtk.last"
}

# Chorely's figures with two tasks typed in, into $workdir/chorely.txt, and
# its window's picture.
measure_chorely() {
    "$chorely" 2>"$workdir/chorely.err" &
    pid=$!
    window=$(wait_for_window Chorely) || fail "no window named Chorely"
    /usr/bin/python3 "$here/chorely_extents.py" 0 >/dev/null
    # The keys go to the window under the pointer; its corner shows no hover.
    xdotool mousemove --window "$window" 1 1
    type_task
    xdotool key --delay 0 Return
    /usr/bin/python3 "$here/chorely_extents.py" 2 >"$workdir/chorely.txt"
    [[ -z $shots ]] || import -window "$window" "$shots/$1-chorely.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

failures=()

# within CASE WHAT CHORELY GTK PERCENT: notes a failure unless CHORELY is
# within PERCENT of GTK.
within() {
    local case=$1 what=$2 ours=$3 theirs=$4 percent=$5 verdict=ok
    if ! awk -v a="$ours" -v b="$theirs" -v p="$percent" 'BEGIN { d = a - b; exit !(b > 0 && (d < 0 ? -d : d) * 100 <= p * b) }'; then
        verdict="more than $percent % off"
        failures+=("$case, $what: Chorely ${ours:-nothing}, GTK $theirs")
    fi
    printf '  %-16s Chorely %4s  GTK %4s  %s\n' "$what" "$ours" "$theirs" "$verdict"
}

# One case: NAME, then the settings served (NAME VALUE pairs).
check_case() {
    local case=$1 theirs ours
    shift
    start_xsettings "$@"
    measure_gtk "${case// /_}"
    measure_chorely "${case// /_}"
    stop_xsettings
    theirs=$(cat "$workdir/gtk.txt")
    ours=$(cat "$workdir/chorely.txt")
    echo "$case (${*:-no settings}):"
    echo "  GTK:     $(paste -sd ';' <<<"$theirs" | sed 's/;/; /g')"
    echo "  Chorely: $(paste -sd ';' <<<"$ours" | sed 's/;/; /g')"
    within "$case" "Show done width" "$(figure show_done "$ours" 3)" "$(figure show_done "$theirs" 3)" 10
    within "$case" "Show done height" "$(figure show_done "$ours" 4)" "$(figure show_done "$theirs" 4)" 10
    within "$case" "row pitch" "$(figure row_pitch "$ours")" "$(figure row_pitch "$theirs")" 15
}

check_case "default font"
check_case "DejaVu Serif 13" Gtk/FontName '"DejaVu Serif 13"'
check_case "144 dpi" Xft/DPI $((144 * 1024))

((${#failures[@]} == 0)) || fail "sized unlike GTK: $(printf '%s; ' "${failures[@]}")"
echo "PASS"
