#!/bin/bash
# Frames a second and processor time of the game in a real window on a virtual X screen of 1280 x 1024, drawn by
# Mesa's software GL: the title and the home square of a game under way, SECONDS each (20 by default).
# Usage: tools/bench/window.sh [BUILD_FOLDER] [SECONDS]
set -euo pipefail

build=${1:-build/release}
seconds=${2:-20}
work=$(mktemp -d)
display=":$((100 + RANDOM % 800))"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
mkdir -p "$XDG_DATA_HOME/vendra3"
# A player some hours in, so that the title's start leads to the square.
printf 'wait 3\nprogress mid\nwait 0.5\n' | SDL_VIDEODRIVER=offscreen "$build/vendra-drive" --saves "$XDG_DATA_HOME/vendra3" >/dev/null
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$build/vendra-bench-window" "$seconds"
