#!/bin/bash
# The call balloon of a fan battle in the real program's window, clicked with a real pointer as a player clicks:
# ten presses burst it and call its visitors, and the record of called visitors is kept when the game closes. The
# window is not the design's size: it opens scaled down to fit a smaller screen and is then made wide, so that the
# design area stands letter-boxed between bars.
# Usage: battle_balloon.sh VENDRA VENDRA_DRIVE OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/x_session.sh" "battle balloon" "$@"
start_screen 1280x1024
export SDL_AUDIODRIVER=dummy
# A player some hours in with two dishes on the stall, written on today's clock so that nothing sells out meanwhile.
printf '%s\n' 'wait 3' 'progress mid' 'wait 0.5' 'debug shop' 'wait 1' 'read' 'tap 235 330' 'wait 1' 'tap 140 716' \
    'wait 1' 'read' 'tap 405 330' 'wait 1' 'tap 320 716' 'wait 1' 'read' 'quit' |
    "$drive" --saves "$saves" --clock "$(date +%s)" >/dev/null 2>&1 || fail "the driver could not write the save"

start_game
xdotool windowsize --sync "$window" 900 700
start_from_title "$output/square.png" || fail "the start button did not lead to the square"
sleep 2
click 60 878   # the status bar's battle button
sleep 2
click 450 358  # the pre-battle window's start
# The half-second wait, the start banner and the balloon's first pop.
sleep 10
import -window root "$output/battle.png" >/dev/null 2>&1
point_at 320 188  # the middle of the balloon at its first size
for _ in $(seq 10); do
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.2
done
sleep 1
import -window root "$output/called.png" >/dev/null 2>&1
close_game
saved=$(printf 'wait 3\nsaved\n' | "$drive" --saves "$saves" 2>/dev/null)
grep -q '"btc":15' <<<"$saved" || fail "the balloon did not burst: $(grep -o '"btc":[0-9]*' <<<"$saved")"
echo "battle balloon: ten clicks called fifteen visitors"
