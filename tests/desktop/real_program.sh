#!/bin/bash
# The real program in a real X window: a click on the title's start button reaches the square, closing keeps what
# was played, and the next start finds it again. Usage: real_program.sh VENDRA VENDRA_DRIVE OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/x_session.sh" "real program" "$@"
start_screen
export SDL_AUDIODRIVER=dummy
write_mid_game_save

# Drags from one point to another in design units, as a finger would, in small steps.
drag() {
    xdotool mousemove --window "$window" "$1" $((1136 - $2)) mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 8)) $((1136 - ($2 + ($4 - $2) * step / 8)))
        sleep 0.05
    done
    xdotool mouseup 1
}

# The menu's red ribbon stands where the square shows sky.
is_menu() {
    read -r red green blue <<<"$(colour_at 320 880 "$1")"
    [ "$red" -gt 200 ] && [ "$green" -lt 150 ] && [ "$blue" -lt 150 ]
}

# The part of the screen that a list takes, as a picture.
list_area() {
    import -window root "$1" >/dev/null 2>&1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    convert "$1" -crop "440x260+$((X + 100))+$((Y + 520))" +repage "$2"
}

start_game
sleep 2
is_square "$output/title.png" && fail "the square showed before the title"
start_from_title "$output/square.png" || fail "the start button did not lead to the square"
# A list read from a layout, in Japanese, scrolled by a real drag: the menu, then the achievements. The menu's
# button is clicked as the player comes back from another program: the click that returns the focus opens it.
focus_elsewhere
sleep 0.5
click_to_focus 64 96
for _ in $(seq 10); do
    sleep 0.5
    is_menu "$output/menu.png" && break
done
is_menu "$output/menu.png" || fail "the click that gave the window its focus back did not open the menu"
# The window hides while its close button is held and the release goes to no window of the game; shown again, the
# first click on the button closes the menu all the same, and the menu's button opens it again.
point_at 580 856
xdotool mousedown 1
sleep 0.3
xdotool windowunmap --sync "$window"
xdotool mouseup 1
xdotool windowmap --sync "$window"
sleep 1
click 580 856
for _ in $(seq 10); do
    sleep 0.5
    is_menu "$output/menu-closed.png" || break
done
is_menu "$output/menu-closed.png" && fail "the first click after a release the window lost did not close the menu"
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
