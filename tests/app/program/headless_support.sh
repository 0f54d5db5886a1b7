# Shared start of the tests that run the game headless in fresh data folders (sourced): a fresh work folder
# removed on exit (a road that passed fails there when a run drew a text that leaves its box: end_headless), the default settings whatever the caller's environment points at, and `fail`, which
# shows the runs' logs.
unset ORVEL_SETTINGS
source "$(dirname "${BASH_SOURCE[0]}")/run_clock.sh"
source "$(dirname "${BASH_SOURCE[0]}")/texts_fit.sh"
work="$(mktemp -d)"
trap end_headless EXIT
fail() {
    echo "FAIL: $*"
    cat "$work"/data*/orvel.log 2>/dev/null || true
    exit 1
}
# A fresh save plays the first story task's plot when it enters the game: scripted taps that click it through,
# one at the screen's centre every 20 frames from frame $1 to frame $1 + 500, each followed by one on the
# rename panel's random-name button and one on its confirm button, which name the player at the plot's naming
# step (taps left over land on the main screen's middle, where nothing is pressed). It ends with "[Story] task
# 11100 done" in the log.
#   { printf '100 %s %s\n' "$x" "$y"; story_plot_taps 200; } >"$work/taps.txt"
story_plot_taps() {
    local from="$1" frame
    for ((frame = from; frame <= from + 500; frame += 20)); do
        printf '%s 270 480\n%s 270 430\n%s 270 565\n' "$frame" "$((frame + 6))" "$((frame + 12))"
    done
}

# A run in real time with its taps from a pipe, for roads that tap once the server has answered (a fixed-step
# run's frames pass faster than the server answers). `start_piped <data folder> [options]` starts the game in
# the background (orvel_pid; its log in that folder starts afresh, the earlier one kept as orvel.log.before),
# `echo "+N x y" >&4` taps N frames on, `wait_line <pattern> <file>` waits up to 30 s for a matching line, and
# `stop_piped` stops the game as SIGINT does. A test's EXIT trap kills "$orvel_pid" when set.
orvel_pid=""
wait_line() {
    for _ in $(seq 600); do
        grep -qE "$1" "$2" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}
# Where the main screen last put an entry, by the log $log: "at" (a place) or "hidden".
entry_place() {
    grep -oE "\[UI\] main screen entry $1 (at|hidden)" "$log" | tail -n1 | awk '{print $NF}'
}
# Taps a main-screen column's toggle by its name through start_piped's tap pipe, a page each tap, until the
# screen logs a place for the entry (four pages at most): step_to_entry LeftExpandSwitch themePack.
step_to_entry() {
    local page
    for page in 1 2 3 4; do
        [[ "$(entry_place "$2")" != at && "$(entry_place "$1")" == at ]] || return 0
        tap_and_wait "+20 tap $1" "scripted tap on $1 at" && settle_main_screen || return 1
    done
}
# Sends a tap line through the pipe and waits up to 30 s for one more log line matching the pattern.
tap_and_wait() {
    local before
    before="$(grep -c "$2" "$log")"
    echo "$1" >&4
    for _ in $(seq 600); do
        (($(grep -c "$2" "$log") > before)) && return 0
        sleep 0.05
    done
    return 1
}
# A tap where nothing on the main screen is pressed, waited for: once it is logged, so are the places of the
# frames before it (the entries a toggle showed or hid).
settle_main_screen() {
    tap_and_wait "+5 270 480" "scripted tap at 270 480"
}
start_piped() {
    local data="$1"
    shift
    rm -f "$work/taps"
    mkfifo "$work/taps"
    if [[ -f "$data/orvel.log" ]]; then
        mv "$data/orvel.log" "$data/orvel.log.before"
    fi
    "$orvel" --headless --assets "$assets" --data-dir "$data" --script "$work/taps" "$@" 2>/dev/null &
    orvel_pid=$!
    exec 4>"$work/taps"
}
stop_piped() {
    exec 4>&-
    kill -INT "$orvel_pid" 2>/dev/null || true
    wait "$orvel_pid" || true
    orvel_pid=""
}
