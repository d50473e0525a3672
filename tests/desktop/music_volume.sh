#!/bin/bash
# The music the real program plays, as SDL's disk audio driver writes it: the title's music is heard, and moving
# the BGM slider of the settings window with a real pointer makes the square's music louder, then silent; the
# level chosen is kept. Usage: music_volume.sh VENDRA VENDRA_DRIVE OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/x_session.sh" "music volume" "$@"
start_screen
audio=$work/audio.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio
write_mid_game_save

# Where the settings stand in design units: the menu button of the status bar, the menu's settings button, and
# the two ends of the BGM slider (300 wide, its left end at 250).
menu_button=(64 96)
settings_button=(190 437)
slider_left=(251 738)
slider_right=(549 738)

# The loudness (RMS of the 16-bit stereo samples, 0 to 32767) of what the game writes in the next $1 seconds.
loudness_over() {
    local from to
    from=$(stat -c %s "$audio")
    sleep "$1"
    to=$(stat -c %s "$audio")
    python3 - "$audio" "$from" "$to" <<'PYTHON'
import array, math, sys
path, start, end = sys.argv[1], int(sys.argv[2]) // 4 * 4, int(sys.argv[3]) // 4 * 4
with open(path, "rb") as stream:
    stream.seek(start)
    samples = array.array("h", stream.read(end - start))
if sys.byteorder == "big":
    samples.byteswap()
print(round(math.sqrt(sum(s * s for s in samples) / len(samples)), 1) if samples else -1)
PYTHON
}

louder_than() { python3 -c "import sys; sys.exit(0 if $1 > $2 * $3 else 1)"; }

start_game
sleep 3
title=$(loudness_over 3)
echo "music volume: title music RMS $title"
louder_than "$title" 30 1 || fail "the title's music is not heard (RMS $title)"

start_from_title "$work/square.png" || fail "the start button did not lead to the square"
sleep 3
before=$(loudness_over 3)
click "${menu_button[@]}"
sleep 2
click "${settings_button[@]}"
sleep 2
import -window root "$output/settings.png" >/dev/null 2>&1 || true
click "${slider_right[@]}"
sleep 1
loudest=$(loudness_over 3)
click "${slider_left[@]}"
sleep 1
silent=$(loudness_over 3)
echo "music volume: square music RMS $before at the saved level, $loudest at full, $silent at none"
# The saved level is 0.2: full is five times louder where the gain is linear; twice is the least allowed.
louder_than "$loudest" "$before" 2 || fail "the full BGM level is not louder ($before, then $loudest)"
louder_than "$before" "$silent" 8 || fail "the lowest BGM level is not silent ($silent, against $before)"
close_game

saved=$(printf 'wait 3\nsaved\n' | "$drive" --saves "$saves" 2>/dev/null)
level=$(grep -o '"bgmv":[0-9.e-]*' <<<"$saved" | cut -d: -f2)
echo "music volume: saved BGM level $level"
louder_than 0.02 "${level:-1}" 1 || fail "the BGM level chosen was not kept (${level:-none})"
echo "music volume: heard, louder, silent and kept"
