# Sourced after xvfb.sh by the tests that drive the form: starts the program,
# finds its buttons and text fields on screen, and counts the listed tasks.
# Needs $chorely and $button_boxes (the helper that reads a window's buttons
# and fields).

# Starts the program (under the command given, if any) and waits until its
# form is drawn; sets $pid, $window and $first_frame_seconds.
start_chorely() {
    local start=$EPOCHREALTIME
    "$@" "$chorely" &
    pid=$!
    window=$(wait_for_window Chorely) || fail "no window named Chorely"
    wait_for_buttons 2 >/dev/null || fail "the form was never drawn"
    first_frame_seconds=$(seconds_since "$start")
}

stop_chorely() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# Every button now on screen, "x y width height", top to bottom.
buttons() {
    "$button_boxes" "$window"
}

# Waits until at least $1 buttons show, and prints them.
wait_for_buttons() {
    wait_until "$1 buttons to show" buttons_at_least "$1"
}

buttons_at_least() {
    local shown
    shown=$(buttons) && [[ -n "$shown" ]] && (($(wc -l <<<"$shown") >= $1)) && echo "$shown"
}

# Every text field now on screen, "x y width height", top to bottom: the
# title, then the day, the month and the year.
fields() {
    "$button_boxes" --fields "$window"
}

# Finds the title field, the topmost text field: sets $title_x, $title_y,
# $title_width and $title_height, and $title_crop, the same as ImageMagick
# geometry.
find_title_field() {
    read -r title_x title_y title_width title_height < <(fields) ||
        fail "no title field on screen; the buttons: $(buttons | tr '\n' ';')"
    title_crop="${title_width}x$title_height+$title_x+$title_y"
}

click_title_field() {
    find_title_field
    xdotool mousemove --window "$window" $((title_x + title_width / 2)) $((title_y + title_height / 2)) click 1
}

# Tasks listed: the check-mark buttons below the action row (Add, toggle).
listed_tasks() {
    buttons | awk 'NR == 1 { below = $2 + $4; next } $2 >= below { n++ } END { print n + 0 }'
}

listed_at_least() {
    local listed
    listed=$(listed_tasks)
    echo "$listed listed"
    ((listed >= $1))
}

# Waits until $1 tasks are listed, then makes sure no more follow: by then
# the program has handled all input sent before, so none is still to come.
expect_listed_tasks() {
    wait_until "$1 tasks to be listed" listed_at_least "$1" >/dev/null || fail "fewer than $1 tasks listed"
    all_input_handled
    local listed
    listed=$(listed_tasks)
    ((listed == $1)) || fail "$listed tasks listed, not $1"
}

# "hovered", "rest" or the colour of the pixel at $1,$2 of a button: the
# light and the dark style's button under the pointer and at rest.
button_state_at() {
    local colour
    colour=$(import -window "$window" -crop "1x1+$1+$2" +repage -depth 8 txt:- |
        awk -F'[()]' 'NR == 2 { print $2 }')
    case $colour in
    218,217,216 | 71,71,71) echo hovered ;;
    230,229,228 | 58,58,58) echo rest ;;
    *) echo "$colour" ;;
    esac
}

button_is() { # STATE X Y
    local state
    state=$(button_state_at "$2" "$3")
    echo "$state"
    [[ $state == "$1" ]]
}

# Moves the pointer onto the $1-th button from the top and waits until the
# button shows it (a frame drawn after the move); sets $box to the button's
# "x y width height".
hover_button() {
    local x y width height
    read -r x y width height < <(buttons | sed -n "${1}p")
    [[ -n ${height:-} ]] || fail "no button $1 to point at: $(buttons | tr '\n' ';')"
    box="$x $y $width $height"
    xdotool mousemove --window "$window" $((x + width / 2)) $((y + height / 2))
    # Six pixels in from the corner: inside the rounded edge, above and left
    # of any label.
    wait_until "button $1 to show the pointer over it" button_is hovered $((x + 6)) $((y + 6)) >/dev/null ||
        fail "button $1 never showed the pointer over it"
}

# Waits until the program has handled every input sent before and drawn the
# frame after it. Input is handled in the order it comes, so once the
# pointer moved on afterwards shows, everything before it has been done: the
# pointer goes onto the toggle, then off it to the window's corner, and the
# toggle is seen at rest again.
all_input_handled() {
    local x y width height
    hover_button 2
    read -r x y width height <<<"$box"
    xdotool mousemove --window "$window" 1 1
    wait_until "the toggle to show the pointer gone" button_is rest $((x + 6)) $((y + 6)) >/dev/null ||
        fail "the toggle never showed the pointer gone"
}

# Types a task into the form, from the title that has the focus at start,
# with no pause between keys: Tab from field to field, Enter to add.
type_task() {
    xdotool type --delay 0 "Tea"
    type_date
    xdotool key --delay 0 Return
}

# Types the date 5 3 2025 from the title on, with Tab into each of its
# fields; $1 milliseconds between keys (none unless given).
type_date() {
    local delay=${1:-0} text
    for text in 5 3 2025; do
        xdotool key --delay "$delay" Tab
        xdotool type --delay "$delay" "$text"
    done
}

# The whole text of the field that has the keyboard, as it copies it:
# Ctrl+A, Ctrl+C, then End to unselect. The clipboard holds
# "(nothing copied)" first, so what comes back is the field's own copy,
# made within $1 seconds; prints nothing and fails if none came.
copied_field_text() {
    printf '(nothing copied)' | xclip -selection clipboard
    # xclip's background half may take the clipboard only after the copy.
    wait_until "the clipboard to say nothing was copied" clipboard_is '(nothing copied)' >/dev/null
    xdotool key --delay 20 ctrl+a ctrl+c End
    wait_until "the field's text to be copied" --within "$1" clipboard_is_not '(nothing copied)'
}

# The field's text, or "(nothing copied)" for an empty field: a slow
# program is given a moment to copy.
field_text() {
    copied_field_text 2 2>/dev/null || xclip -o -selection clipboard
}

# The whole text of the field that has the keyboard, once the program has
# handled every key sent before: the copy is made only then, in order. Not
# for an empty field, which copies nothing.
handled_field_text() {
    copied_field_text "$patience"
}

clipboard_is() {
    [[ $(xclip -o -selection clipboard) == "$1" ]]
}

clipboard_is_not() {
    local text
    text=$(xclip -o -selection clipboard) && [[ $text != "$1" ]] && printf '%s' "$text"
}

# Fails unless the field that has the keyboard reads back $2 (see
# handled_field_text), saying what was expected ($1) and what was read.
expect_field_text() {
    local what=$1 expected=$2 seen i=0
    seen=$(handled_field_text) || fail "$what: the field's text was never copied"
    [[ $seen != "$expected" ]] || return 0
    ((${#expected} + ${#seen} > 100)) ||
        fail "$what: expected \"$expected\", read back \"$seen\""
    while [[ ${expected:i:1} == "${seen:i:1}" ]]; do
        i=$((i + 1))
    done
    fail "$what: expected ${#expected} characters, read back ${#seen}; from character $i on" \
        "expected \"${expected:i:20}\", read back \"${seen:i:20}\""
}

# Runs a command (an xdotool burst) while the program is stopped, so that
# everything it sends waits in the program's queue and arrives as one batch.
in_one_batch() {
    kill -STOP "$pid"
    "$@"
    x_round_trip # everything sent is in the program's queue
    kill -CONT "$pid"
}
