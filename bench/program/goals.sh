#!/usr/bin/env bash
# The frame and memory figures of two builds side by side, against the development server: the login tap's
# frames, the first frames of the panels of docs/screens.md opened over the main screen, the steady frames of
# each screen and the level played by dragging each hinted swap (main levels 5 and 27), from frame_times.sh;
# the peak memory of each screen of a level-25 player, from screen_memory.sh. Each build runs the same rows one
# after the other (RUNS=n: n times each, memory medians); the old build's lines come first, then the new one's.
#   bench/program/goals.sh <old orvel> <new orvel> <build folder>
# The build folder (build/bench) gives the asset folder, playerctl and the development server of both runs;
# OLD_ASSETS=<folder> gives the old build its own built content. ROWS, PANELS and ENTRIES pass on to
# frame_times.sh, SCREENS to screen_memory.sh.
set -u
old="$1"
new="$2"
build="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$build/assets"
playerctl="$build/tools/playerctl/playerctl"
devserver="$build/tools/devserver/devserver"
runs="${RUNS:-1}"

figures() {
    local label="$1" orvel="$2" assets="$3"
    echo "== $label: $orvel"
    for _ in $(seq "$runs"); do
        "$here/frame_times.sh" "$orvel" "$assets" "$playerctl" "$devserver" 5
        if [[ -z "${ROWS:-}" || " $ROWS " == *" level "* ]]; then
            ROWS=level "$here/frame_times.sh" "$orvel" "$assets" "$playerctl" "$devserver" 27
        fi
    done
    "$here/screen_memory.sh" "$orvel" "$assets" "$playerctl" 25 "$devserver"
}

figures old "$old" "${OLD_ASSETS:-$assets}"
figures new "$new" "$assets"
