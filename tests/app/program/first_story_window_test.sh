#!/usr/bin/env bash
# The first story task in a real window on a virtual X display, as a new player meets it: after the privacy
# dialog and the login screen's start button, the new save plays the first story plot over the main screen;
# clicks on the window go through its comic steps and its tips to the main screen, and the task is recorded.
# The plot's naming step takes a typed name, which the save keeps (checked with playerctl when given).
# After a restart of the program the same save enters straight to the main screen: the first task stays
# complete and its plot is not played again.
# Exits 77 (skipped) without Xvfb or xdotool.
#   first_story_window_test.sh <orvel> <asset folder> <close_x11_window> [<playerctl>]
set -u
orvel="$1"
assets="$2"
closer="$3"
playerctl="${4:-}"
player_name="Zoe Bloom"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] privacy dialog shown, button at [0-9]+ [0-9]+' "$log" || fail "no privacy dialog"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
click_logged '\[UI\] privacy dialog shown, button'
click_logged '\[UI\] login screen shown, start'
wait_for 400 grep -q "\[Story\] the first story task 11100 starts" "$log" || fail "the new save played no story"
grep -qE '\[UI\] main screen shown' "$log" && fail "the main screen took touches under the first plot"
click_through_first_plot
wait_for 400 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "the plot did not end on the main screen"
grep -q "\[Story\] task 11100 stopped" "$log" && fail "the first task stopped"
grep -q "\[Story\] task 11100 done" "$log" || fail "the first task was not recorded"
grep -q "\[UI\] rename panel: the name is set" "$log" || fail "the plot asked for no name"
close_game "$closer"
if [[ -n "$playerctl" ]]; then
    state="$("$playerctl" --assets "$assets" --data-dir "$work/data" show 2>/dev/null)"
    grep -q '"user_name": *"Zoe Bloom"' <<<"$state" || fail "the typed name was not saved: $state"
fi

start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen at the restart"
find_window
click_logged '\[UI\] login screen shown, start'
wait_for 400 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "the restart did not reach the main screen"
grep -q "\[Story\] the first story task" "$log" && fail "the first story plot played again after the restart"
close_game "$closer"
echo "PASS"
