#!/bin/bash
# The real program in a real X window: a click on the title's start button reaches the square, closing keeps what
# was played, and the next start finds it again. Usage: real_program.sh VENDRA VENDRA_DRIVE OUTPUT_FOLDER
set -euo pipefail

vendra=$1
drive=$2
output=$3
mkdir -p "$output"
work=$(mktemp -d)
display=":$((100 + RANDOM % 800))"
cleanup() {
    [ -n "${game:-}" ] && kill -TERM "$game" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "real program: $*" >&2
    exit 1
}

Xvfb "$display" -screen 0 800x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

saves=$XDG_DATA_HOME/vendra3
mkdir -p "$saves"
# A player some hours in, written by the driver, so that a start leads straight to the square.
printf 'wait 3\nprogress mid\nwait 0.5\n' | "$drive" --saves "$saves" >/dev/null 2>&1 || fail "the driver could not write the save"

window=""
# Starts the game and waits for its window; its left top corner on the screen goes to $left,$top.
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

# Clicks at a point in design units (640 x 1136, y up), which the window shows one to one.
click() {
    xdotool mousemove --window "$window" "$1" $((1136 - $2)) click 1
}

# Drags from one point to another in design units, as a finger would, in small steps.
drag() {
    xdotool mousemove --window "$window" "$1" $((1136 - $2)) mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 8)) $((1136 - ($2 + ($4 - $2) * step / 8)))
        sleep 0.05
    done
    xdotool mouseup 1
}

# The part of the screen that a list takes, as a picture.
list_area() {
    import -window root "$1" >/dev/null 2>&1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    convert "$1" -crop "440x260+$((X + 100))+$((Y + 520))" +repage "$2"
}

# The colour of the window's top strip: cream under the status bar, sky on the title.
top_colour() {
    import -window root "$1" >/dev/null 2>&1
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$window")
    eval "$geometry"
    convert "$1" -crop "1x1+$((X + 320))+$((Y + 60))" -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

is_square() {
    read -r red green blue <<<"$(top_colour "$1")"
    [ "$red" -gt 200 ] && [ "$green" -gt 190 ] && [ "$blue" -lt "$red" ]
}

# Clicks the title's start button until the square shows, for up to a minute (a loaded machine draws slowly,
# and the button only answers once the logo has unfolded).
start_from_title() {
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

start_game
sleep 2
is_square "$output/title.png" && fail "the square showed before the title"
start_from_title "$output/square.png" || fail "the start button did not lead to the square"
# A list read from a layout, in Japanese, scrolled by a real drag: the menu, then the achievements.
click 64 96
sleep 2
click 450 605
sleep 2
list_area "$output/list.png" "$work/list-before.png"
drag 320 420 320 720
sleep 1.5
list_area "$output/list-scrolled.png" "$work/list-after.png"
changed=$(compare -metric AE "$work/list-before.png" "$work/list-after.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] 2>/dev/null || fail "the achievements list did not scroll (${changed} pixels changed)"
stamp=$(stat -c %Y "$saves/time.dat")
sleep 1
close_game
[ "$(stat -c %Y "$saves/time.dat")" -gt "$stamp" ] || fail "closing saved nothing"

start_game
start_from_title "$output/square-again.png" || fail "the next start did not find the square again"
close_game
# What the two runs kept, read back by the driver (the files are scrambled).
saved=$(printf 'wait 3\nsaved\n' | "$drive" --saves "$saves" 2>/dev/null)
grep -q '"mny":1234560' <<<"$saved" || fail "the money was lost"
grep -q '"ini":true' <<<"$saved" || fail "the game was started afresh"
echo "real program: title, square, closed and found again"
