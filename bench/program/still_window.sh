#!/usr/bin/env bash
# The CPU a still screen costs in a real window on a virtual X display: the game starts on a fresh data folder
# (its privacy dialog over the login screen), or with playerctl on a returning player's main screen (level 25,
# offline, its entry pop-ups closed), waits until it stood for a few seconds, then its
# CPU time (all threads, user and system) over $STILL_SECONDS seconds (20 unless set) is printed as a percentage
# of one core; then the same with the window unmapped (hidden), and mapped again. The X server's own CPU over the
# focused run is printed beside it (drawing that is presented costs it too).
#   bench/program/still_window.sh <orvel> <asset folder> [playerctl]
# SDL_RENDER_DRIVER=software picks SDL's software renderer (the default on Xvfb is OpenGL over the CPU). Needs
# Xvfb and xdotool.
set -u
orvel="$1"
assets="$2"
playerctl="${3:-}"
seconds="${STILL_SECONDS:-20}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/app/program/window_support.sh"
ticks_per_second="$(getconf CLK_TCK)"
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The process's CPU over the seconds as a percentage of one core, and the X server's.
measure() {
    local label="$1" game0 x0 game1 x1
    game0="$(cpu_ticks "$orvel_pid")"
    x0="$(cpu_ticks "$xvfb_pid")"
    sleep "$seconds"
    game1="$(cpu_ticks "$orvel_pid")"
    x1="$(cpu_ticks "$xvfb_pid")"
    awk -v l="$label" -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v t="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%-22s game %6.1f %% of a core   X server %6.1f %%\n", l, 100 * g / t / s, 100 * x / t / s }'
}

if [[ -n "$playerctl" ]]; then
    for step in "complete-task 11100" "set-level 25"; do
        # shellcheck disable=SC2086
        "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
    done
fi
start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] privacy dialog shown, button at [0-9]+ [0-9]+' "$log" || fail "no privacy dialog"
find_window
grep -m1 "\[Render\] window" "$log"
if [[ -n "$playerctl" ]]; then
    sleep 0.5
    click_logged '\[UI\] privacy dialog shown, button'
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
    wait_for 600 grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "no main screen"
    close_entry_popups
fi
sleep 5
measure "still, focused"
xdotool windowunmap "$window"
sleep 1
measure "hidden"
xdotool windowmap "$window"
sleep 2
measure "shown again"
kill -TERM "$orvel_pid"
wait "$orvel_pid"
orvel_pid=""
