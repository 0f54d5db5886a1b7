# Shared start of the tests that run the game headless in fresh data folders (sourced): a fresh work folder
# removed on exit, the default settings whatever the caller's environment points at, and `fail`, which
# shows the runs' logs.
unset ORVEL_SETTINGS
source "$(dirname "${BASH_SOURCE[0]}")/quiet_clock.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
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
