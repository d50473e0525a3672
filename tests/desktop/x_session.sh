# The pieces the desktop tests share: a virtual X screen, the game in a window on it, a real pointer, and the
# colour test that tells the square from the title. Sourced, not run, with the test's name and its arguments:
#     source x_session.sh "real program" VENDRA VENDRA_DRIVE OUTPUT_FOLDER
# $work is a folder of the test's own, removed at the end; fail names the test and stops it.

test_name=$1
vendra=$2
drive=$3
output=$4
mkdir -p "$output"
work=$(mktemp -d)
fail() {
    echo "$test_name: $*" >&2
    exit 1
}

display=":$((100 + RANDOM % 800))"
window=""
game=""
xvfb=""

cleanup() {
    [ -n "${game:-}" ] && kill -TERM "$game" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A screen of the given size (800x1400 by default, where the window opens one to one).
start_screen() {
    Xvfb "$display" -screen 0 "${1:-800x1400}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display XDG_DATA_HOME=$work/data
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    saves=$XDG_DATA_HOME/vendra3
    mkdir -p "$saves"
}

# A player some hours in, written by the driver, so that a start leads straight to the square.
write_mid_game_save() {
    printf 'wait 3\nprogress mid\nwait 0.5\n' | "$drive" --saves "$saves" >/dev/null 2>&1 ||
        fail "the driver could not write the save"
}

# Starts the game and waits for its window.
start_game() {
    "$vendra" >"$work/vendra.log" 2>&1 &
    game=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared"
}

# A point in design units (640 x 1136, y up) as window pixels, "X Y", wherever the window's size letterboxes
# the design area.
to_window() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 640 < h / 1136 ? w / 640 : h / 1136
        printf "%d %d\n", (w - 640 * s) / 2 + x * s, (h - 1136 * s) / 2 + (1136 - y) * s
    }'
}

# Moves the pointer to a point in design units.
point_at() {
    xdotool mousemove --window "$window" $(to_window "$1" "$2")
}

# Clicks at a point in design units.
click() {
    point_at "$1" "$2"
    xdotool click 1
}

# Gives the keyboard focus to the screen's root, as when the player turns to another program.
focus_elsewhere() {
    xdotool windowfocus "$(xdotool search --maxdepth 0 '' | head -1)"
}

# Clicks at a point in design units with the click that gives the window its focus back, as a window manager
# passes on the click that raised the window.
click_to_focus() {
    point_at "$1" "$2"
    xdotool windowfocus "$window" click 1
}

# The colour "R G B" of the window at a point in design units, from a new picture of the screen in FILE.
colour_at() {
    import -window root "$3" >/dev/null 2>&1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    read -r x y <<<"$(to_window "$1" "$2")"
    convert "$3" -crop "1x1+$((X + x))+$((Y + y))" -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# The colour of the window's top strip: cream under the status bar, sky on the title.
top_colour() {
    colour_at 320 1076 "$1"
}

is_square() {
    read -r red green blue <<<"$(top_colour "$1")"
    [ "$red" -gt 200 ] && [ "$green" -gt 190 ] && [ "$blue" -lt "$red" ]
}

# Clicks the title's start button until the square shows, for up to a minute (a loaded machine draws slowly,
# and the button only answers once the logo has unfolded).
is_title() {
    read -r red green blue <<<"$(top_colour "$1")"
    [ "$blue" -gt "$red" ]
}

start_from_title() {
    # The splash is cream at the top as the square is: wait for the title's sky first.
    for _ in $(seq 120); do
        is_title "$1" && break
        sleep 0.5
    done
    for _ in $(seq 20); do
        click 320 420
        for _ in $(seq 6); do
            is_square "$1" && return 0
            sleep 0.5
        done
    done
    return 1
}

close_game() {
    kill -TERM "$game"
    local status=0
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || fail "closing ended with status $status"
}
